// The HTTP client against a real server on 127.0.0.1: what each kind of answer gives, into
// memory and into a file, and exactly what a download leaves on disk.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "HttpSupport.h"
#include "engine/EngineTestSupport.h"
#include "engine/platform/Http.h"
#include "support/LocalServer.h"
#include "support/TempFolder.h"

namespace {

using engine::HttpFailure;
using engine::HttpSettings;
using engine_test::PrintTo;
using testing_support::LocalServer;
using testing_support::ScriptedAnswer;
using namespace std::chrono_literals;

// Scripts answers on a local server, fetches them with the engine's HTTP client and compares the
// outcome with a table. Each row runs twice, once into memory and once into a file that already
// holds this text, so both ways must agree on failure and status. The row's script sets up the
// server and returns the address, its limits adjust a copy of the client's settings, and
// http_test::Finish polls until the request ends. The separate download tests cover what the table
// cannot: no earlier file, a folder in the file's place, and a missing parent folder.
constexpr const char* kOld = "the file as it was";

// One row of the table. Rows that leave out the last field run with the client's own limits,
// because its default changes nothing.
struct AnswerCase {
    const char* name;
    // Scripts the server; returns the address to get.
    std::function<std::string(LocalServer&)> script;
    HttpFailure failure;  // None: succeeds
    // The status of the last answer whose header arrived: a refused redirect keeps its own 302,
    // and 0 means that no answer came at all.
    long status;
    std::string body;  // the body a success delivers
    std::function<void(HttpSettings&)> limits = [](HttpSettings&) {};
};

// Sets only status and body. Rows that need chunking, pauses or a false length change those fields
// on the returned answer before handing it to the server.
ScriptedAnswer Body(std::string body, int status = 200) {
    ScriptedAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}

// Registers the answer before returning its address, so the server is ready by the time the
// address can be requested.
std::string Scripted(LocalServer& server, const std::string& path, ScriptedAnswer answer) {
    server.Answer(path, std::move(answer));
    return server.Address(path);
}

// 1500 bytes lie over the cap of 1000 and exactly on the cap of 1500. It has to stay above
// kAnswers, which copies it during initialization; objects in one source file are initialized in
// the order they are written.
const std::string kKilobyteAndAHalf(1500, 'k');

// Failing rows expect an empty body even where the server sends one, as with "missing" for 404:
// the text of a failed answer is not delivered.
const AnswerCase kAnswers[] = {
    {"Status200Succeeds", [](LocalServer& s) { return Scripted(s, "/a", Body("hello")); },
     HttpFailure::None, 200, "hello"},
    {"EmptyBodyWith200Succeeds", [](LocalServer& s) { return Scripted(s, "/a", Body("")); },
     HttpFailure::None, 200, ""},
    {"Status404Fails", [](LocalServer& s) { return Scripted(s, "/a", Body("missing", 404)); },
     HttpFailure::Status, 404, ""},
    {"Status500Fails", [](LocalServer& s) { return Scripted(s, "/a", Body("broken", 500)); },
     HttpFailure::Status, 500, ""},
    {"Status201IsNoSuccess", [](LocalServer& s) { return Scripted(s, "/a", Body("made", 201)); },
     HttpFailure::Status, 201, ""},
    {"FiveRedirectsAreFollowed",
     [](LocalServer& s) {
         s.Answer("/end", Body("arrived"));
         // Five redirects are exactly the number that the client still follows, so the request
         // reaches /end and reports its 200.
         s.RedirectChain("/hop", 5, s.Address("/end"));
         return s.Address("/hop");
     },
     HttpFailure::None, 200, "arrived"},
    {"SixRedirectsFail",
     [](LocalServer& s) {
         s.Answer("/end", Body("arrived"));
         // One redirect more than the limit. /end is never reported; the status stays that of the
         // redirect, and 301 shows that it comes from the chain.
         s.RedirectChain("/hop", 6, s.Address("/end"), 301);
         return s.Address("/hop");
     },
     HttpFailure::TooManyRedirects, 301, ""},
    {"RedirectLoopFails",
     [](LocalServer& s) {
         ScriptedAnswer loop;
         loop.status = 302;
         // The address redirects to itself, so only the limit on redirects ends the request.
         loop.redirectTo = s.Address("/loop");
         return Scripted(s, "/loop", loop);
     },
     HttpFailure::TooManyRedirects, 302, ""},
    {"RedirectToAFileAddressIsRefused",
     [](LocalServer& s) {
         ScriptedAnswer away;
         away.status = 302;
         // Following this would leave HTTP and read a local file, so the request must end at the
         // redirect with Refused and status 302.
         away.redirectTo = "file:///etc/hostname";
         return Scripted(s, "/away", away);
     },
     HttpFailure::Refused, 302, ""},
    {"RedirectToAnFtpAddressIsRefused",
     [](LocalServer& s) {
         ScriptedAnswer away;
         away.status = 302;
         // Uses the port on which the test server listens, so the refusal has to come from the
         // scheme and not from a closed port.
         away.redirectTo = "ftp://127.0.0.1:" + std::to_string(s.port()) + "/x";
         return Scripted(s, "/away", away);
     },
     HttpFailure::Refused, 302, ""},
    {"AnnouncedBodyOverTheCapFails",
     [](LocalServer& s) { return Scripted(s, "/big", Body(kKilobyteAndAHalf)); },
     HttpFailure::TooLarge, 200, "", [](HttpSettings& l) { l.maxBodyBytes = 1000; }},
    {"ChunkedBodyOverTheCapFails",
     [](LocalServer& s) {
         ScriptedAnswer big = Body(kKilobyteAndAHalf);
         // A chunked answer announces no length, so the cap can only be noticed while the body
         // arrives. With pieces of 100 bytes, ten make exactly 1000 and the eleventh goes over.
         big.chunked = true;
         big.pieceBytes = 100;
         return Scripted(s, "/big", big);
     },
     HttpFailure::TooLarge, 200, "", [](HttpSettings& l) { l.maxBodyBytes = 1000; }},
    {"BodyOfExactlyTheCapSucceeds",
     [](LocalServer& s) { return Scripted(s, "/big", Body(kKilobyteAndAHalf)); }, HttpFailure::None,
     200, kKilobyteAndAHalf, [](HttpSettings& l) { l.maxBodyBytes = 1500; }},
    {"ChunkedBodySucceeds",
     [](LocalServer& s) {
         ScriptedAnswer chunked = Body("in three pieces");
         chunked.chunked = true;
         // The text has 15 characters, so it goes out as three pieces of 5 and must be joined
         // again without the chunk framing.
         chunked.pieceBytes = 5;
         return Scripted(s, "/c", chunked);
     },
     HttpFailure::None, 200, "in three pieces"},
    {"BodyShorterThanItsContentLengthFails",
     [](LocalServer& s) {
         ScriptedAnswer cut = Body("only this");
         // Nine bytes are sent where 100 are announced. The header did arrive, so the status is
         // 200 although the request fails.
         cut.announcedBytes = 100;
         return Scripted(s, "/cut", cut);
     },
     HttpFailure::Truncated, 200, ""},
    {"BodyStalledPastTheLowSpeedLimitFails",
     [](LocalServer& s) {
         ScriptedAnswer slow = Body(std::string(200, 's'));
         slow.pieceBytes = 10;
         // The pause is far longer than the one second allowed below 1000 bytes per second, so the
         // client's limit ends the transfer and not the server.
         slow.pause = 60s;
         return Scripted(s, "/slow", slow);
     },
     HttpFailure::TimedOut, 200, "",
     [](HttpSettings& l) {
         l.lowSpeedBytesPerSecond = 1000;
         l.lowSpeedTime = 1s;
     }},
    {"AnswerPastTheTotalTimeLimitFails",
     [](LocalServer& s) {
         ScriptedAnswer late = Body("late");
         // The total limit of 300ms runs out long before the answer is due. No header has arrived
         // by then, hence the status 0.
         late.delay = 60s;
         return Scripted(s, "/late", late);
     },
     HttpFailure::TimedOut, 0, "", [](HttpSettings& l) { l.totalTimeLimit = 300ms; }},
    {"ClosedPortFails", [](LocalServer&) { return LocalServer::ClosedAddress("/a"); },
     HttpFailure::Connect, 0, ""},
    {"ConnectionClosedWithoutAnAnswerFails", [](LocalServer& s) { return s.DroppingAddress("/a"); },
     HttpFailure::Transfer, 0, ""},
    {"FtpAddressIsNeverTried", [](LocalServer&) { return std::string("ftp://127.0.0.1/a"); },
     HttpFailure::BadAddress, 0, ""},
    {"FileAddressIsNeverTried", [](LocalServer&) { return std::string("file:///etc/hostname"); },
     HttpFailure::BadAddress, 0, ""},
    {"TextThatIsNoAddressFails", [](LocalServer&) { return std::string("no address at all"); },
     HttpFailure::BadAddress, 0, ""},
};

class HttpAnswerTest : public testing::TestWithParam<AnswerCase> {
protected:
    // Starts from the client's current settings and lets the row change a copy, so a small cap or
    // short time limit does not reach other tests.
    HttpSettings Limits() const {
        HttpSettings limits = engine::Http::settings();
        GetParam().limits(limits);
        return limits;
    }
    // googletest builds a new fixture for each test, so rows can reuse paths such as /a. As a
    // member it also outlives the request, which is local to the test body.
    LocalServer server;
};

TEST_P(HttpAnswerTest, IntoMemory) {
    const AnswerCase& c = GetParam();
    const engine::HttpRequest request = engine::Http::Get(c.script(server), {}, Limits());
    // The reference points into the request, so the request must stay alive as long as the result
    // is read.
    const engine::HttpResult& result = http_test::Finish(request);

    EXPECT_EQ(result.failure, c.failure) << result.error;
    EXPECT_EQ(result.ok, c.failure == HttpFailure::None) << result.error;
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.body, c.body);
    // An error text and success exclude each other: each failure must explain itself, and a
    // success must leave the text empty.
    EXPECT_EQ(result.error.empty(), result.ok) << result.error;
    if (result.ok) {
        EXPECT_EQ(result.bytes, c.body.size());
    }
}

TEST_P(HttpAnswerTest, IntoAFileReplacesItOnlyWhenComplete) {
    const AnswerCase& c = GetParam();
    const testing_support::TempFolder folder;
    const auto file = folder.path() / "promo.bin";
    // The earlier content is what makes a failed download visible: if anything wrote to the file
    // before the transfer was complete, this text would be gone.
    http_test::WriteText(file, kOld);

    const engine::HttpRequest request =
        engine::Http::Download(c.script(server), file, {}, Limits());
    const engine::HttpResult& result = http_test::Finish(request);

    EXPECT_EQ(result.failure, c.failure) << result.error;
    EXPECT_EQ(result.status, c.status);
    // The content goes to the file, so the body in memory stays empty even on success.
    EXPECT_TRUE(result.body.empty());
    const std::map<std::string, std::string> expected = {
        {"promo.bin", c.failure == HttpFailure::None ? c.body : kOld}};
    // Compares the whole folder and not just the one file, so a partial or temporary file left
    // beside it fails the test too.
    EXPECT_EQ(http_test::Listing(folder.path()), expected);
    // The path is set only when the file was really delivered; a failure gives an empty path.
    EXPECT_EQ(result.path, result.ok ? file : std::filesystem::path());
}

INSTANTIATE_TEST_SUITE_P(Answers, HttpAnswerTest, testing::ValuesIn(kAnswers),
                         engine_test::CaseName());

TEST(HttpDownloadTest, NoFinalFileIsMadeWhenTheDownloadFails) {
    LocalServer server;
    server.Answer("/a", Body("missing", 404));
    const testing_support::TempFolder folder;
    const engine::HttpRequest request =
        engine::Http::Download(server.Address("/a"), folder.path() / "promo.bin");
    EXPECT_FALSE(http_test::Finish(request).ok);
    // With no earlier file there is nothing to keep, so a failed download must leave the folder
    // empty.
    EXPECT_TRUE(http_test::Listing(folder.path()).empty());
}

TEST(HttpDownloadTest, AFolderWhereTheFileShouldGoFailsAndIsLeftAlone) {
    LocalServer server;
    server.Answer("/a", Body("content"));
    const testing_support::TempFolder folder;
    // The server's answer is good, so the failure can only come from the folder that occupies the
    // target name.
    std::filesystem::create_directory(folder.path() / "promo.bin");

    const engine::HttpRequest request =
        engine::Http::Download(server.Address("/a"), folder.path() / "promo.bin");
    const engine::HttpResult& result = http_test::Finish(request);

    EXPECT_EQ(result.failure, HttpFailure::FileWrite);
    EXPECT_NE(result.error.find("promo.bin"), std::string::npos) << result.error;
    const std::map<std::string, std::string> expected = {{"promo.bin", "<folder>"}};
    EXPECT_EQ(http_test::Listing(folder.path()), expected);
    // Listing does not look below the folder, so content written inside promo.bin needs this check
    // of its own.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "promo.bin"));
}

TEST(HttpDownloadTest, AMissingFolderFailsWithoutATransfer) {
    LocalServer server;
    server.Answer("/a", Body("content"));
    const testing_support::TempFolder folder;
    const engine::HttpRequest request =
        engine::Http::Download(server.Address("/a"), folder.path() / "none" / "promo.bin");
    const engine::HttpResult& result = http_test::Finish(request);
    EXPECT_EQ(result.failure, HttpFailure::FileWrite);
    // No hit on the server shows that the target is checked before anything is requested. The
    // missing folder is not created either.
    EXPECT_EQ(server.Hits("/a"), 0);
    EXPECT_TRUE(http_test::Listing(folder.path()).empty());
}

}  // namespace
