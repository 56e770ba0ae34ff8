// The bindings as the game starts them: the attribution service with the deployment settings,
// the analytics service once its dependency check has answered on a task thread.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "support/TrackingTest.h"

namespace {

using json = nlohmann::json;
using Tamsel::FirebaseInstance;

// Runs the game's start-up against scripted attribution and analytics services and checks the
// calls they recorded, read back through AttributionLines and AnalyticsLines and picked out by
// name with Calls. Settings, environment variables and scripts must be in place before Start,
// because start-up is when they are used. Attribution is settled within the first tick, but
// analytics waits for an answer from a task thread, so tests that expect full events call
// WaitForAnalytics first. FirebaseInstance keeps its state in statics, which is why its waiting
// actions and its instance are checked after the game ends as well.
class TrackingBindingsTest : public testing_support::TrackingTest {};

TEST_F(TrackingBindingsTest, TheAttributionServiceStartsWithTheKeyAndAppIdButNeverRecordsEither) {
    WriteDeploymentSettings();
    engine::LogCapture log;
    std::string traced;
    // Listener and log capture are both made before Start, so that they see everything written
    // while the services start.
    engine::TraceListener trace(
        [&](std::string_view, const json& detail) { traced += detail.dump(); });
    Start().Tick(1);

    const auto lines = AttributionLines();
    const auto init = Calls(lines, "initSDK");
    ASSERT_EQ(init.size(), 1u);
    // The journal holds only whether a value was given and how long it was. The lengths 21 and 9
    // belong to kTestDevKey and kTestAppId and must change with them.
    EXPECT_EQ(init[0]["devKey"], (json{{"given", true}, {"length", 21}}));
    EXPECT_EQ(init[0]["appId"], (json{{"given", true}, {"length", 9}}));
    EXPECT_EQ(Calls(lines, "startSDK").size(), 1u);
    EXPECT_TRUE(tracking().appsflyerObject->InitSuccess);
    EXPECT_EQ(tracking().AppsflyerID, sdk::AttributionScript{}.deviceId);

    // Journal, trace and report are joined into one text, so a key that reached any of them fails
    // the same two searches.
    const std::string text = JournalText() + traced + probe().Report().dump();
    EXPECT_EQ(text.find(kTestDevKey), std::string::npos);
    EXPECT_EQ(text.find(std::to_string(kTestAppId)), std::string::npos);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(kTestDevKey), std::string::npos) << line.text;
    }
}

TEST_F(TrackingBindingsTest, TheEnvironmentGivesTheKeyAndTheAppIdForThisPackage) {
    ::setenv(Tamsel::DeploymentSettings::kDevKeyVariable, kTestDevKey, 1);
    ::setenv(Tamsel::DeploymentSettings::kAppIdVariable, "123", 1);
    // The variables must be set before this call and are removed right after it, since the
    // environment belongs to the whole process and would carry over into later tests.
    Start().Tick(1);
    ::unsetenv(Tamsel::DeploymentSettings::kDevKeyVariable);
    ::unsetenv(Tamsel::DeploymentSettings::kAppIdVariable);
    EXPECT_EQ(tracking().AppflyerAppId(), "123");
    const auto init = Calls(AttributionLines(), "initSDK");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0]["appId"]["length"], 3);
}

TEST_F(TrackingBindingsTest,
       WithoutAnAppIdForThisPackageTheServiceNeverStartsYetGetsLimitedEvents) {
    // The key is present, but the only app id is listed under another package, so the lookup for
    // this one gives an empty text and the service is not started.
    WriteDeploymentSettings({{"appsflyerDevKey", kTestDevKey},
                             {"iOSAppIds", {{{"packageId", "com.other.game"}, {"appId", 5}}}}});
    Start().Tick(1);
    EXPECT_EQ(tracking().AppflyerAppId(), "");
    EXPECT_FALSE(tracking().appsflyerObject->InitSuccess);
    EXPECT_FALSE(tracking().AppsflyerID);

    tracking().TrackAdsView(Tamsel::AdsType::Interstitial, {{"location", "restart"}});
    const auto lines = AttributionLines();
    EXPECT_TRUE(Calls(lines, "initSDK").empty());
    const auto sent = Calls(lines, "sendEvent");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["name"], "af_ad_view_interstitial");
    // The event is handed over although startSDK was not called, and the journal marks it as sent
    // to a service that had not started.
    EXPECT_EQ(sent[0]["started"], false);
}

TEST_F(TrackingBindingsTest, FullEventsCarryTheAttributionIdOnlyOnceItIsKnown) {
    // No settings are written, so the attribution id stays unknown until the test sets it by hand
    // between two identical events.
    Start();
    ASSERT_TRUE(WaitForAnalytics());
    tracking().TrackEvent("ADS_INTERSTITIAL_REQUEST", "location", std::string("restart"));
    tracking().AppsflyerID = "known-id";
    tracking().TrackEvent("ADS_INTERSTITIAL_REQUEST", "location", std::string("restart"));

    const auto logged = Calls(AnalyticsLines(), "logEvent");
    ASSERT_EQ(logged.size(), 3u);  // login, then the two requests
    EXPECT_EQ(logged[1]["parameters"],
              json::parse(R"([{"name": "location", "type": "string", "value": "restart"}])"));
    EXPECT_EQ(logged[2]["parameters"], json::parse(R"([
        {"name": "location", "type": "string", "value": "restart"},
        {"name": "appsflyer_id", "type": "string", "value": "known-id"}])"));
    // TrackEvent goes to analytics alone; having an attribution id does not send the event to the
    // attribution service as well.
    EXPECT_TRUE(Calls(AttributionLines(), "sendEvent").empty());
}

TEST_F(TrackingBindingsTest, ReadinessIsCheckedOnATaskThreadAndActedOnOnTheMainThread) {
    Start();
    ASSERT_TRUE(WaitForAnalytics());
    std::vector<std::pair<std::string, std::string>> seen;
    for (const auto& line : AnalyticsLines()) {
        // A line carries either "call" or "answer". Folding both into one name makes the
        // dependency check appear twice below, as the request on the main thread and then as its
        // answer on a task thread.
        const std::string name = line.value("call", line.value("answer", ""));
        // The ads adapter asks for the installation id once the service is ready, on its own
        // schedule; that is not the binding's doing.
        if (name != "getInstallationIdAsync") {
            seen.emplace_back(name, line["thread"]);
        }
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"checkAndFixDependenciesAsync", "main"},
        {"checkAndFixDependenciesAsync", "task"},
        {"setUserId", "main"},
        {"setAnalyticsCollectionEnabled", "main"},
        {"logEvent", "main"},
    };
    // Comparing the whole list fixes the order too: the user id and the collection switch come
    // before the login event.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Calls(AnalyticsLines(), "logEvent")[0]["name"], "login");
}

TEST_F(TrackingBindingsTest, EventsBeforeTheCheckHasAnsweredAreDropped) {
    // With an hour's delay the check cannot answer during the test, so the service stays unready
    // throughout.
    sdk::ScopedAnalyticsScript slow({.checkDelay = std::chrono::hours(1)});
    Start().Tick(3);
    tracking().TrackEvent("ADS_REWARD_REQUEST", "location", std::string("ShopUI"));
    EXPECT_FALSE(FirebaseInstance::HasInstance());
    EXPECT_TRUE(Calls(AnalyticsLines(), "logEvent").empty());
    // The hour-long check is stopped, not waited for, when the game ends.
    probe_.reset();
    EXPECT_FALSE(FirebaseInstance::HasInstance());
    // The list is static, so an action left in it would still be waiting when the next game
    // starts.
    EXPECT_TRUE(FirebaseInstance::EventOnInitSuccess.empty());
}

TEST_F(TrackingBindingsTest, AFailedCheckLogsItsStatusKeepsTheWaitingActionsAndALaterPassRunsThem) {
    // The first check answers 2, which counts as a failure, and the second answers 0 and passes.
    sdk::ScopedAnalyticsScript failsOnce({.dependencyStatuses = {2, 0}});
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(
        TickUntil([&] { return log.Contains("Could not resolve all Firebase dependencies: 2"); }));
    EXPECT_FALSE(FirebaseInstance::sIsInitializing);
    // The start-up action stays queued after the failure, so the later pass can still run it and
    // log the login.
    EXPECT_EQ(FirebaseInstance::EventOnInitSuccess.size(), 1u);
    tracking().TrackEvent("ADS_BANNER_REQUEST");
    EXPECT_TRUE(Calls(AnalyticsLines(), "logEvent").empty());

    bool ranLater = false;
    // This queues its action behind the one already waiting and starts a second check, as the two
    // recorded requests confirm.
    FirebaseInstance::ChecAndTryInit([&] { ranLater = true; });
    ASSERT_TRUE(WaitForAnalytics());
    EXPECT_TRUE(ranLater);
    EXPECT_EQ(Calls(AnalyticsLines(), "checkAndFixDependenciesAsync").size(), 2u);
    // The banner event from before the pass is not sent later: events are dropped while the
    // service is unready, and only the waiting actions are kept.
    EXPECT_EQ(Calls(AnalyticsLines(), "logEvent").size(), 1u);  // login
    bool ranAtOnce = false;
    // Once the service is ready the action runs inside the call itself, with no tick needed.
    FirebaseInstance::ChecAndTryInit([&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce);
}

TEST_F(TrackingBindingsTest,
       ParametersReachTheAnalyticsServiceTypedAndTheAttributionServiceAsText) {
    Start();
    ASSERT_TRUE(WaitForAnalytics());
    // One value of each kind is sent by both routes. 1.5 is exact in binary, so widening it from
    // float to double leaves it equal to the expected number.
    Tamsel::AnalyticParameters parameters{
        {"level", 6}, {"value", 1.5f}, {"location", "ShopUI"}, {"first", true}};
    tracking().TrackEvent("MIXED", parameters);
    tracking().TrackLimitedEvent("MIXED", parameters);
    // The last logged event is taken because the login event comes before it. An integer arrives
    // as long and a float as double, while a bool becomes the text "true".
    EXPECT_EQ(Calls(AnalyticsLines(), "logEvent").back()["parameters"], json::parse(R"([
        {"name": "level", "type": "long", "value": 6},
        {"name": "value", "type": "double", "value": 1.5},
        {"name": "location", "type": "string", "value": "ShopUI"},
        {"name": "first", "type": "string", "value": "true"}])"));
    EXPECT_EQ(Calls(AttributionLines(), "sendEvent").back()["values"],
              (json{{"level", "6"}, {"value", "1.5"}, {"location", "ShopUI"}, {"first", "true"}}));
}

TEST_F(TrackingBindingsTest, TheInstallationTokenIsAnsweredOnATaskThreadAndWaitedForFrameByFrame) {
    sdk::ScopedAnalyticsScript script({.installationId = "install-42"});
    Start();
    ASSERT_TRUE(WaitForAnalytics());
    std::string token;
    // The routine writes to token by reference after this statement has returned, so the string
    // must outlive it.
    tracking().StartRoutine(
        FirebaseInstance::CRGetAppToken([&](const std::string& t) { token = t; }));
    // An empty token means "not answered yet" here, so the scripted id must not be empty.
    ASSERT_TRUE(TickUntil([&] { return !token.empty(); }));
    EXPECT_EQ(token, "install-42");
    const auto answers = AnalyticsLines();
    EXPECT_EQ(answers.back().value("answer", ""), "getInstallationIdAsync");
    EXPECT_EQ(answers.back()["thread"], "task");
}

TEST_F(TrackingBindingsTest, ABrokenSettingsFileIsReportedWithoutQuotingIt) {
    WriteDeploymentSettings(json::object());
    // Opening the stream replaces the settings just written. The key stands without quotes where a
    // value belongs, so parsing fails right at the key, and an error message that quoted the
    // offending text would give it away.
    std::ofstream(data_.path() / Tamsel::DeploymentSettings::kFileName)
        << "{\"appsflyerDevKey\": " << kTestDevKey << "}";
    engine::LogCapture log;
    Start().Tick(1);
    EXPECT_TRUE(log.Contains("Deployment settings: deployment-settings.json: not valid JSON",
                             engine::LogLevel::Error));
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(kTestDevKey), std::string::npos) << line.text;
    }
    EXPECT_FALSE(tracking().appsflyerObject->InitSuccess);
}

TEST_F(TrackingBindingsTest, ALinkTheServiceHandsBackIsOpenedOnlyWhenItIsHttps) {
    // The scheme is matched without regard to case, but an https start is not enough: a link with
    // no host or with a space in it is expected to be refused as well.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.invalid/invite?c=1", true},
        {"HTTPS://example.invalid/", true},
        {"http://example.invalid/invite", false},
        {"market://details?id=com.tamsel.inkguard", false},
        {"https://", false},
        {"https://example.invalid/a b", false},
        {"https://example.invalid/$(touch x)\n", false},
        {"file:///etc/passwd", false},
        {"; rm -rf ~", false},
    };
    // Each link gets a game of its own, because the script and the settings have to be there
    // before Start.
    for (const auto& [link, opened] : cases) {
        sdk::AttributionScript script;
        script.inviteLink = link;
        sdk::ScopedAttributionScript scripted(script);
        WriteDeploymentSettings();
        engine::LogCapture log;
        Start().Tick(1);
        const auto asked = Events("open-url");
        EXPECT_EQ(asked.size(), opened ? 1u : 0u) << link;
        // The count is tested again because a failed EXPECT does not stop the test, and asked[0]
        // must not be read from an empty list.
        if (opened && asked.size() == 1) {
            EXPECT_EQ(asked[0]["url"], link);
        }
        // The warning must appear exactly when the link was not opened, so a silent refusal fails,
        // and so does a warning about a link that was opened.
        EXPECT_EQ(
            log.Contains("AppsFlyer link refused: not an https address", engine::LogLevel::Warning),
            !opened)
            << link;
    }
}

}  // namespace
