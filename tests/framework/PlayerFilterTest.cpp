// The start-up filter through the real start scene: the device's language and region, and the
// network address's country asked of a real local server.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "launcher/CommandLine.h"
#include "probe/Probe.h"
#include "support/LocalServer.h"
#include "support/TempFolder.h"

namespace {

using engine::NetworkReachability;
using engine::SystemLanguage;
using testing_support::LocalServer;
using testing_support::ScriptedAnswer;

// Each test fills a FilterCase, and Start turns it into probe options, scripts the local server
// and builds the probe; the test then reads the decision from the "startup" part of the report.
// The table test runs once for each row of kCases and compares the outcome, the reason and the
// address check, while the server's hit count shows whether the address was asked at all. The
// remaining tests replace the start scene's lists, add a query to the address, or go through
// RunCommandLine instead of Start. What Start reads from the fixture, such as query_, must be set
// before it is called.
constexpr const char* kPath = "/json/";

// One device and one scripted answer, with the decision expected of them. The defaults stand for
// an English device in the US on a local network, so a test names only what differs:
// FilterCase{"Restricted", SystemLanguage::ChineseSimplified} changes the language alone. The rows
// of kCases are positional, so reordering the fields would change what they mean.
struct FilterCase {
    const char* name;
    SystemLanguage language = SystemLanguage::English;
    std::string region = "US";
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // What the local server answers; nullopt: nothing scripted (a 404).
    std::optional<ScriptedAnswer> answer = std::nullopt;
    // The table test also ties this to sceneLoaded, which must be true for "loaded" and false for
    // "restricted".
    std::string outcome = "loaded";
    // "language", "region", "address", or empty when let through.
    std::string reason = "";
    // "not-asked" and "no-network" mean that no request went out; the other values in kCases mean
    // exactly one did. The empty default is for tests that do not compare it.
    std::string addressCheck = "";
    // Seconds the filter waits for the answer.
    double timeLimit = 20.0;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// struct's raw bytes.
void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.name;
}

// The content type is JSON whatever the body holds, so the malformed and HTML bodies are turned
// down for their status or content and not for their header.
ScriptedAnswer Body(std::string body, int status = 200) {
    ScriptedAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.headers = {{"Content-Type", "application/json"}};
    return answer;
}

ScriptedAnswer Slow(std::string body) {
    ScriptedAnswer answer = Body(std::move(body));
    answer.delay = std::chrono::milliseconds(30'000);
    return answer;
}

// The scripted country is chosen so that a wrong path shows. Rows decided by language or region
// answer DE and expect no request, while the row without a network answers CN and still expects
// "loaded". Several failing rows also carry CN: a 404 with a well-formed CN body must end as
// "failed" and let the player through, so a filter that read the body without looking at the
// status would give "restricted" instead.
const FilterCase kCases[] = {
    {"ChineseIsRestricted", SystemLanguage::Chinese, "US",
     NetworkReachability::ReachableViaLocalAreaNetwork, Body(R"({"country_code": "DE"})"),
     "restricted", "language", "not-asked"},
    {"ChineseSimplifiedIsRestricted", SystemLanguage::ChineseSimplified, "US",
     NetworkReachability::ReachableViaLocalAreaNetwork, Body(R"({"country_code": "DE"})"),
     "restricted", "language", "not-asked"},
    {"ChineseTraditionalIsRestricted", SystemLanguage::ChineseTraditional, "US",
     NetworkReachability::ReachableViaLocalAreaNetwork, Body(R"({"country_code": "DE"})"),
     "restricted", "language", "not-asked"},
    {"RegionCNInUpperCaseIsRestricted", SystemLanguage::English, "CN",
     NetworkReachability::ReachableViaLocalAreaNetwork, Body(R"({"country_code": "DE"})"),
     "restricted", "region", "not-asked"},
    {"RegionZhIsRestricted", SystemLanguage::English, "ZH",
     NetworkReachability::ReachableViaLocalAreaNetwork, Body(R"({"country_code": "DE"})"),
     "restricted", "region", "not-asked"},
    {"AnotherCountryIsLetThrough", SystemLanguage::English, "US",
     NetworkReachability::ReachableViaLocalAreaNetwork, Body(R"({"country_code": "DE"})"), "loaded",
     "", "unrestricted"},
    {"NoNetworkSkipsTheAddressCheck", SystemLanguage::English, "US",
     NetworkReachability::NotReachable, Body(R"({"country_code": "CN"})"), "loaded", "",
     "no-network"},
    {"MobileDataAsksTheAddress", SystemLanguage::English, "US",
     NetworkReachability::ReachableViaCarrierDataNetwork, Body(R"({"country_code": "CN"})"),
     "restricted", "address", "restricted"},
    {"CnByAddressIsRestricted", SystemLanguage::English, "US",
     NetworkReachability::ReachableViaLocalAreaNetwork, Body(R"({"country_code": "cn"})"),
     "restricted", "address", "restricted"},
    {"CNByAddressInUpperCaseIsRestricted", SystemLanguage::English, "US",
     NetworkReachability::ReachableViaLocalAreaNetwork,
     Body(R"({"ip": "203.0.113.9", "country_code": "CN", "country_name": "China"})"), "restricted",
     "address", "restricted"},
    {"AnErrorPageIsAFailedRequest", SystemLanguage::English, "US",
     NetworkReachability::ReachableViaLocalAreaNetwork, Body(R"({"country_code": "CN"})", 404),
     "loaded", "", "failed"},
    {"AServerErrorIsAFailedRequest", SystemLanguage::English, "US",
     NetworkReachability::ReachableViaLocalAreaNetwork, Body(R"({"country_code": "CN"})", 500),
     "loaded", "", "failed"},
    {"NothingAtTheAddressIsAFailedRequest", SystemLanguage::English, "US",
     NetworkReachability::ReachableViaLocalAreaNetwork, std::nullopt, "loaded", "", "failed"},
    {"BadJsonIsLetThrough", SystemLanguage::English, "US",
     NetworkReachability::ReachableViaLocalAreaNetwork, Body(R"({"country_code": "CN")"), "loaded",
     "", "failed"},
    {"AJsonArrayIsLetThrough", SystemLanguage::English, "US",
     NetworkReachability::ReachableViaLocalAreaNetwork, Body(R"(["country_code", "CN"])"), "loaded",
     "", "failed"},
    {"ACountryCodeThatIsNotTextIsLetThrough", SystemLanguage::English, "US",
     NetworkReachability::ReachableViaLocalAreaNetwork, Body(R"({"country_code": ["CN"]})"),
     "loaded", "", "failed"},
    {"ABodyWithoutTheKeyIsLetThrough", SystemLanguage::English, "US",
     NetworkReachability::ReachableViaLocalAreaNetwork, Body(R"({"country": "CN"})"), "loaded", "",
     "failed"},
    {"AnEmptyBodyIsLetThrough", SystemLanguage::English, "US",
     NetworkReachability::ReachableViaLocalAreaNetwork, Body(""), "loaded", "", "failed"},
    {"ASlowServerPastTheTimeLimitIsLetThrough", SystemLanguage::English, "US",
     NetworkReachability::ReachableViaLocalAreaNetwork, Slow(R"({"country_code": "CN"})"), "loaded",
     "", "timed-out", 0.5},
};

// The real game, headless, through its start scene, on a data folder of its own.
class PlayerFilterTest : public testing::Test {
protected:
    // The answer is scripted before the probe exists, because most tests read the finished
    // start-up straight after this call, with no tick of their own. The returned reference lasts
    // until probe_ is replaced or the fixture goes.
    inkguard::Probe& Start(const FilterCase& c, const std::filesystem::path& assets) {
        inkguard::ProbeOptions options;
        options.assetsRoot = assets;
        options.dataDir = data_.path();
        options.device.language = c.language;
        options.device.region = c.region;
        options.device.reachability = c.reachability;
        // The query is added here alone. Answers are scripted and hits counted by kPath without
        // it, and the query test still expects its scripted country back.
        options.device.geolocationUrl = server_.Address(kPath) + query_;
        options.device.geolocationTimeLimit = c.timeLimit;
        if (c.answer) {
            server_.Answer(kPath, *c.answer);
        }
        probe_ = std::make_unique<inkguard::Probe>(options);
        return *probe_;
    }
    // The game's assets, with the filter's lists in the start scene replaced.
    std::filesystem::path AssetsWithFilter(const std::string& filterFields) {
        // A copy is changed, since the original assets are shared with the other tests. Without an
        // overwrite option the copy fails on files that are already there, so call this at most
        // once in a test.
        std::filesystem::copy(INKGUARD_TEST_ASSETS, assets_.path(),
                              std::filesystem::copy_options::recursive);
        // The fields are pasted into the component's object after a comma, so they must be one or
        // more complete "name": value pairs without braces around them. The stream is a temporary
        // that closes at the end of the statement, so the scene is fully written before the path
        // is handed out.
        std::ofstream(assets_.path() / "Scenes" / "Start.json")
            << R"({"name": "Start", "children": [{"name": "PlayerFilter", "components": [)"
            << R"({"type": "TamselPlayerFilter", )" << filterFields << "}]}]}";
        return assets_.path();
    }

    LocalServer server_;
    // Added to the geolocation address.
    std::string query_;
    testing_support::TempFolder data_;
    testing_support::TempFolder assets_;
    // Declared last and so destroyed first, while the server and the folders the game was given
    // still exist.
    std::unique_ptr<inkguard::Probe> probe_;
};

// GoogleTest does not let TEST_F and TEST_P share a suite, so the table gets a fixture name of its
// own and PlayerFilterTest stays free for the single tests.
class PlayerFilterTableTest : public PlayerFilterTest,
                              public testing::WithParamInterface<FilterCase> {};

TEST_P(PlayerFilterTableTest, DecidesAsTheDeviceAndTheAddressSay) {
    const FilterCase& c = GetParam();
    inkguard::Probe& probe = Start(c, INKGUARD_TEST_ASSETS);
    const nlohmann::json startup = probe.Report()["startup"];
    EXPECT_EQ(startup["outcome"], c.outcome) << startup.dump();
    // A player who is let through has a null reason, not an empty string. The key must be present
    // even then, because operator[] on a const json object requires an existing key.
    EXPECT_EQ(startup["reason"], c.reason.empty() ? nlohmann::json() : nlohmann::json(c.reason))
        << startup.dump();
    EXPECT_EQ(startup["address"]["check"], c.addressCheck) << startup.dump();
    EXPECT_EQ(startup["sceneLoaded"], c.outcome == "loaded") << startup.dump();
    // Failed and timed-out checks count as asked too; even the 404 for an unscripted path has to
    // show up as one hit.
    const bool asked = c.addressCheck != "not-asked" && c.addressCheck != "no-network";
    EXPECT_EQ(server_.Hits(kPath), asked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, PlayerFilterTableTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FilterCase>& param) {
                             // This ends the test's name, so row names must be unique and hold
                             // only letters, digits and underscores.
                             return std::string(param.param.name);
                         });

TEST_F(PlayerFilterTest, ARestrictedPlayerStaysOnTheStartScene) {
    FilterCase c{"Restricted", SystemLanguage::ChineseSimplified};
    inkguard::Probe& probe = Start(c, INKGUARD_TEST_ASSETS);
    // The ticks give a scene load that is merely late the time to happen, which a report taken at
    // once could not tell from a player being held back.
    probe.Tick(120);
    const nlohmann::json report = probe.Report();
    EXPECT_EQ(report["startup"]["scene"]["name"], "Start");
    EXPECT_FALSE(report.contains("level"));
    EXPECT_EQ(probe.app().activeBuildIndex(), 0);
}

TEST_F(PlayerFilterTest, AnEmptyListEntryRestrictsNoOne) {
    FilterCase c{"EmptyEntries"};
    c.answer = Body(R"({"country_code": "DE"})");
    // Region US and country DE match neither "zh" nor "cn", so only the empty entries could
    // restrict this player, as they would if entries were compared as prefixes.
    const auto assets =
        AssetsWithFilter(R"("RestrictRegions": ["", "zh"], "RestrictRegionsByIP": ["", "cn"])");
    const nlohmann::json startup = Start(c, assets).Report()["startup"];
    EXPECT_EQ(startup["outcome"], "loaded") << startup.dump();
    EXPECT_EQ(startup["address"]["check"], "unrestricted") << startup.dump();
}

TEST_F(PlayerFilterTest, EmptyListsLetEveryoneThroughWithoutAsking) {
    // Language, region and address all point to a player the game's own lists would restrict, so
    // being let through can only come from the empty lists.
    FilterCase c{"EmptyLists", SystemLanguage::ChineseSimplified, "CN"};
    c.answer = Body(R"({"country_code": "CN"})");
    const auto assets = AssetsWithFilter(
        R"("RestrictLanguages": [], "RestrictRegions": [], "RestrictRegionsByIP": [])");
    const nlohmann::json startup = Start(c, assets).Report()["startup"];
    EXPECT_EQ(startup["outcome"], "loaded") << startup.dump();
    EXPECT_EQ(server_.Hits(kPath), 0);
}

TEST_F(PlayerFilterTest, AFailedCheckSaysWhyInOneWarning) {
    FilterCase c{"ErrorPage"};
    c.answer = Body("<html>Service Unavailable</html>", 503);
    // The capture has to exist before Start, since the warning is written during start-up.
    const engine::LogCapture log;
    const nlohmann::json startup = Start(c, INKGUARD_TEST_ASSETS).Report()["startup"];
    EXPECT_EQ(startup["address"]["problem"], "status 503") << startup.dump();
    // Contains would pass just as well with the warning repeated, so the filter's lines are
    // counted.
    int filterLines = 0;
    for (const auto& line : log.Lines()) {
        filterLines += line.text.starts_with("Player filter") ? 1 : 0;
    }
    EXPECT_EQ(filterLines, 1);
    EXPECT_TRUE(log.Contains("letting the player through", engine::LogLevel::Warning));
}

TEST_F(PlayerFilterTest, TheAddressAskedIsReportedWithoutItsQuery) {
    FilterCase c{"Query"};
    c.answer = Body(R"({"country_code": "DE"})");
    query_ = "?key=secret-token";
    const nlohmann::json startup = Start(c, INKGUARD_TEST_ASSETS).Report()["startup"];
    EXPECT_EQ(startup["address"]["site"], server_.Address(kPath));
    // The server answers "DE"; the country is reported in lower case.
    EXPECT_EQ(startup["address"]["country"], "de");
    // The whole report is searched, so the query cannot turn up in some other field either.
    EXPECT_EQ(probe_->Report().dump().find("secret-token"), std::string::npos);
}

// The probe's command line sets the device and reports the start-up.
TEST_F(PlayerFilterTest, TheCommandLinePretendsADevice) {
    server_.Answer(kPath, Body(R"({"country_code": "CN"})"));
    const std::string url = server_.Address(kPath);
    // The address and the folder are held in named strings because args keeps only their c_str()
    // pointers, which must stay valid until RunCommandLine returns.
    const std::string data = data_.path().string();
    const std::vector<const char*> args{
        "inkguard", "--headless", "--data-dir",     data.c_str(), "--language",        "en_US",
        "--region", "us",         "--reachability", "lan",        "--geolocation-url", url.c_str(),
        "--ticks",  "1",          "--report",       "-"};
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = inkguard::RunCommandLine(args, INKGUARD_TEST_ASSETS, {in, out, err});
    ASSERT_EQ(status, 0) << err.str();
    // With "-" the report goes to the output stream, and parsing all of it also requires that
    // nothing else was printed there.
    const nlohmann::json report = nlohmann::json::parse(out.str());
    EXPECT_EQ(report["startup"]["outcome"], "restricted");
    EXPECT_EQ(report["startup"]["reason"], "address");
    // "en_US" sets the language alone; the region comes from --region and is reported as typed.
    EXPECT_EQ(report["startup"]["language"], "English");
    EXPECT_EQ(report["startup"]["region"], "us");
}

}  // namespace
