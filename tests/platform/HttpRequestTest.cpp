// A request's life on the main thread: aborting it, several at once, its callback, the trace
// event it leaves, and a routine waiting on it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "HttpSupport.h"
#include "engine/EngineTestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/Http.h"
#include "engine/platform/ScratchFolder.h"
#include "support/LocalServer.h"
#include "support/TempFolder.h"

namespace {

using engine::HttpFailure;
using engine::HttpRequest;
using engine::HttpResult;
using engine_test::PrintTo;
using testing_support::LocalServer;
using testing_support::ScriptedAnswer;
using namespace std::chrono_literals;

// A body that arrives ten bytes at a time, a minute apart: a download that stays in flight.
ScriptedAnswer Trickle() {
    // 100 pieces with a minute between them take over an hour and a half, far beyond the 60-second
    // limits of the waiting loops here, so the download cannot finish by itself.
    ScriptedAnswer answer;
    answer.body = std::string(1000, 't');
    answer.pieceBytes = 10;
    answer.pause = 60s;
    return answer;
}

ScriptedAnswer Body(std::string body) {
    ScriptedAnswer answer;
    answer.body = std::move(body);
    return answer;
}

// Polls until the first piece of a trickled download is in its temporary file.
void PollUntilSomethingIsWritten(const std::filesystem::path& folder) {
    // The file may exist before its first bytes arrive, so its content is checked as well as its
    // name.
    http_test::PollUntil([&] {
        for (const auto& [name, content] : http_test::Listing(folder)) {
            if (name.find(".tmp-") != std::string::npos && !content.empty()) {
                return true;
            }
        }
        return false;
    });
}

// The ways a caller can give up a running request; each must stop the download and suppress the
// callback.
enum class Ending { Abort, DestroyTheHandle, ReplaceTheHandle };

struct AbortCase {
    const char* name;
    Ending ending;
};

class HttpAbortTest : public testing::TestWithParam<AbortCase> {};

TEST_P(HttpAbortTest, MidDownloadLeavesNoFileAndNoCallback) {
    LocalServer server;
    server.Answer("/slow", Trickle());
    const testing_support::TempFolder folder;
    int called = 0;
    // Held by pointer so that one case can destroy the handle in the middle of the test.
    auto request = std::make_unique<HttpRequest>(
        engine::Http::Download(server.Address("/slow"), folder.path() / "promo.mp4",
                               [&](const HttpResult&) { ++called; }));
    PollUntilSomethingIsWritten(folder.path());
    ASSERT_TRUE(request->running());
    // The one file is the temporary: the download has not reached its final name yet.
    ASSERT_EQ(http_test::Listing(folder.path()).size(), 1u);

    switch (GetParam().ending) {
        case Ending::Abort:
            request->Abort();
            // After Abort the handle still exists and must give a finished, failed result. The
            // other endings leave no handle to ask, so they are judged by the checks after the
            // switch.
            EXPECT_TRUE(request->finished());
            EXPECT_EQ(request->result().failure, HttpFailure::Aborted);
            EXPECT_FALSE(request->result().ok);
            break;
        case Ending::DestroyTheHandle:
            request.reset();
            break;
        case Ending::ReplaceTheHandle:
            *request = HttpRequest();
            EXPECT_FALSE(request->running());
            break;
    }
    EXPECT_EQ(engine::Http::RunningCount(), 0u);
    EXPECT_TRUE(http_test::Listing(folder.path()).empty());
    // A callback that was still queued would run here, so the count is checked only after this
    // Poll.
    engine::Http::Poll();
    EXPECT_EQ(called, 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, HttpAbortTest,
                         testing::Values(AbortCase{"Abort", Ending::Abort},
                                         AbortCase{"DestroyTheHandle", Ending::DestroyTheHandle},
                                         AbortCase{"ReplaceTheHandle", Ending::ReplaceTheHandle}),
                         engine_test::CaseName());

TEST(HttpRequestTest, TwoRequestsRunAtOnce) {
    LocalServer server;
    server.Answer("/slow", Trickle());
    server.Answer("/quick", Body("quick"));
    const testing_support::TempFolder folder;
    const HttpRequest slow = engine::Http::Download(server.Address("/slow"), folder.path() / "a");
    // Makes sure that the slow download is really under way before the second one starts.
    PollUntilSomethingIsWritten(folder.path());
    const HttpRequest quick = engine::Http::Download(server.Address("/quick"), folder.path() / "b");

    EXPECT_TRUE(http_test::Finish(quick).ok) << quick.result().error;
    // The quick request must finish without waiting for the slow one, and without ending it.
    EXPECT_TRUE(slow.running());
    EXPECT_EQ(http_test::Listing(folder.path()).count("b"), 1u);
    EXPECT_EQ(http_test::Listing(folder.path()).at("b"), "quick");
}

TEST(HttpRequestTest, TheCallbackRunsOnceInsidePollOnTheCallingThread) {
    LocalServer server;
    server.Answer("/a", Body("hello"));
    std::vector<std::string> bodies;
    std::vector<std::thread::id> threads;
    // True only while Poll is running below; the callback records it to show where it was called
    // from.
    bool inPoll = false;
    std::vector<bool> calledInPoll;
    HttpRequest request = engine::Http::Get(server.Address("/a"), [&](const HttpResult& result) {
        bodies.push_back(result.body);
        threads.push_back(std::this_thread::get_id());
        calledInPoll.push_back(inPoll);
    });
    // Get only starts the request: its callback must not run before the first Poll.
    EXPECT_TRUE(bodies.empty());
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while (request.running() && std::chrono::steady_clock::now() < giveUp) {
        engine::Http::WaitForActivity(20ms);
        inPoll = true;
        engine::Http::Poll();
        inPoll = false;
    }
    // One more Poll after the end: a callback called twice would give two entries in the lists
    // compared below.
    engine::Http::Poll();
    EXPECT_EQ(bodies, std::vector<std::string>{"hello"});
    EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(calledInPoll, std::vector<bool>{true});
}

TEST(HttpRequestTest, ACallbackMayDropItsOwnHandleAndStartAnother) {
    LocalServer server;
    server.Answer("/a", Body("first"));
    server.Answer("/b", Body("second"));
    // Declared outside the callback, which assigns to it, so it must live until both requests are
    // done.
    HttpRequest request;
    std::vector<std::string> bodies;
    request = engine::Http::Get(server.Address("/a"), [&](const HttpResult& first) {
        bodies.push_back(first.body);
        // Replaces the handle of the request whose callback is running at this moment. That must
        // neither break the running callback nor stop the new request.
        request = engine::Http::Get(
            server.Address("/b"), [&](const HttpResult& second) { bodies.push_back(second.body); });
    });
    // Waits on the bodies, not on `request`, since the handle changes from the first request to
    // the second on the way.
    http_test::PollUntil([&] { return bodies.size() == 2; });
    EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second"}));
}

TEST(HttpRequestTest, TheTraceNamesTheAddressWithoutItsQuery) {
    LocalServer server;
    server.Answer("/geo", Body("{}"));
    std::vector<nlohmann::json> events;
    const engine::TraceListener listener([&](std::string_view kind, const nlohmann::json& detail) {
        if (kind == "http") {
            events.push_back(detail);
        }
    });
    const HttpRequest found = engine::Http::Get(server.Address("/geo?key=SECRET&user=me"));
    // The server has no answer set for this path, so it replies 404.
    const HttpRequest missing = engine::Http::Get(server.Address("/none?key=SECRET"));
    http_test::Finish(found);
    http_test::Finish(missing);

    ASSERT_EQ(events.size(), 2u);
    for (const nlohmann::json& event : events) {
        EXPECT_EQ(event.dump().find("SECRET"), std::string::npos) << event.dump();
        EXPECT_EQ(event.at("method"), "GET");
    }
    // Both requests are in flight together and may finish in either order, so the events are told
    // apart by address. If neither matches, the comparisons below fail.
    const nlohmann::json& ok =
        events[0].at("address") == server.Address("/geo") ? events[0] : events[1];
    const nlohmann::json& failed = &ok == &events[0] ? events[1] : events[0];
    EXPECT_EQ(ok.at("address"), server.Address("/geo"));
    EXPECT_EQ(ok.at("status"), 200);
    // The body "{}" is two bytes long.
    EXPECT_EQ(ok.at("bytes"), 2);
    EXPECT_EQ(ok.at("ok"), true);
    EXPECT_TRUE(ok.at("seconds").is_number());
    EXPECT_FALSE(ok.contains("error"));
    EXPECT_EQ(failed.at("address"), server.Address("/none"));
    EXPECT_EQ(failed.at("status"), 404);
    EXPECT_EQ(failed.at("ok"), false);
    EXPECT_NE(failed.at("error").get<std::string>().find("status 404"), std::string::npos);
    // The query must stay out of the error text as well, since that can end up in logs.
    EXPECT_EQ(missing.result().error.find("SECRET"), std::string::npos);
}

struct RedactCase {
    const char* name;
    std::string address;
    std::string redacted;
};

class RedactedAddressTest : public testing::TestWithParam<RedactCase> {};

// The port stays while user, password, query and fragment go, and a missing path becomes "/".
// Empty or unreadable input gives a fixed text in brackets, so nothing of it is repeated.
TEST_P(RedactedAddressTest, KeepsSchemeHostPortAndPathOnly) {
    EXPECT_EQ(engine::RedactedAddress(GetParam().address), GetParam().redacted);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, RedactedAddressTest,
    testing::Values(
        RedactCase{"Plain", "https://example.com/a/b", "https://example.com/a/b"},
        RedactCase{"QueryAndFragmentGo", "http://h.test/p?key=s3cret#part", "http://h.test/p"},
        RedactCase{"UserAndPasswordGo", "https://me:pw@h.test:8443/p", "https://h.test:8443/p"},
        RedactCase{"NoPathIsTheRoot", "http://h.test", "http://h.test/"},
        RedactCase{"Empty", "", "(no address)"},
        RedactCase{"NotAnAddress", "no address at all", "(unreadable address)"}),
    engine_test::CaseName());

// A behaviour whose routine downloads and waits, as game code does.
class Fetcher : public engine::Behaviour {
public:
    std::string address;
    std::filesystem::path file;
    // Empty until the routine has got past its wait, which is how the tests see that it resumed.
    std::optional<HttpResult> result;

    // The request is a local of the coroutine, so it lives in the coroutine's frame. Destroying
    // the suspended routine destroys the handle too, and that aborts the download.
    engine::Routine Fetch() {
        HttpRequest request = engine::Http::Download(address, file);
        co_await request.Finished();
        result = request.result();
    }
};

class HttpRoutineTest : public testing::Test {
protected:
    Fetcher& Spawn(const std::string& address) {
        Fetcher& fetcher = engine::SceneObject::Create("Fetcher").AddComponent<Fetcher>();
        // Both fields must be set before the routine starts, because Fetch reads them when its
        // body runs.
        fetcher.address = address;
        fetcher.file = folder.path() / "promo.bin";
        fetcher.StartRoutine(fetcher.Fetch());
        return fetcher;
    }
    // Ticks (which poll the client) until `done`, waiting on the sockets between ticks.
    void TickUntil(const std::function<bool()>& done) {
        // Gives up after 60 seconds without reporting a failure, so callers must check the outcome
        // themselves.
        const auto giveUp = std::chrono::steady_clock::now() + 60s;
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            engine::Http::WaitForActivity(20ms);
            game.Tick();
        }
    }
    // Members are destroyed in reverse order: the game goes first, while the folder and the server
    // its routines use still exist.
    LocalServer server;
    testing_support::TempFolder folder;
    engine_test::TickingWorld game;
};

TEST_F(HttpRoutineTest, ARoutineWaitsForItsDownload) {
    server.Answer("/a", Body("content"));
    Fetcher& fetcher = Spawn(server.Address("/a"));
    TickUntil([&] { return fetcher.result.has_value(); });
    // TickUntil may have timed out, so this stops the test before the empty optional is read.
    ASSERT_TRUE(fetcher.result.has_value());
    EXPECT_TRUE(fetcher.result->ok) << fetcher.result->error;
    EXPECT_EQ(http_test::Listing(folder.path()),
              (std::map<std::string, std::string>{{"promo.bin", "content"}}));
}

TEST_F(HttpRoutineTest, DestroyingTheRoutinesObjectAbortsItsDownload) {
    server.Answer("/slow", Trickle());
    Fetcher& fetcher = Spawn(server.Address("/slow"));
    // Waits for bytes on disk, so that the abort has a partly written file to clean up.
    TickUntil([&] {
        return !http_test::Listing(folder.path()).empty() &&
               !http_test::Listing(folder.path()).begin()->second.empty();
    });
    ASSERT_EQ(engine::Http::RunningCount(), 1u);
    engine::Destroy(fetcher.sceneObject());
    // The tick lets the destruction take effect before the checks; `fetcher` must not be used from
    // here on.
    game.Tick();
    EXPECT_EQ(engine::Http::RunningCount(), 0u);
    EXPECT_TRUE(http_test::Listing(folder.path()).empty());
}

}  // namespace
