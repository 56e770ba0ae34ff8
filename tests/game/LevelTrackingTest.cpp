// The analytics events of a won, lost and skipped level, as the stand-ins recorded them and the
// probe reports them.
#include <gtest/gtest.h>

#include "game/LevelTracking.h"
#include "support/TrackingTest.h"

namespace {

using json = nlohmann::json;

// Ends rounds on level 3 and compares the tracking events found in the probe's report with the
// expected JSON. Set-up writes the settings before the game starts and waits for analytics, so
// that outcomes are not reported too early. Won, lost and skipped levels go to the analytics
// service; the attribution service hears of them only through custom rules. Recorded events pile
// up during a test, so expected lists grow with each outcome.
class LevelTrackingTest : public testing_support::TrackingTest {
protected:
    void SetUp() override {
        WriteDeploymentSettings();
        inkguard::ProbeOptions options;
        options.level = 3;
        Start(options);
        ASSERT_TRUE(WaitForAnalytics());
    }
    // What the probe reports the analytics service was sent, less the login.
    json AnalyticsEvents() {
        json events = json::array();
        const json report = probe().Report();
        for (const auto& event : report["tracking"]["analytics"]) {
            // The login is not a level outcome and would upset the exact comparison of lists.
            if (event["name"] != "login") {
                events.push_back({{"name", event["name"]}, {"parameters", event["parameters"]}});
            }
        }
        return events;
    }
    json AttributionEvents() { return probe().Report()["tracking"]["attribution"]; }

    // Takes the id from a default-made script, so the expected events need no fixed text.
    static std::string DeviceId() { return sdk::AttributionScript{}.deviceId; }
};

TEST_F(LevelTrackingTest, EachOutcomeSendsItsEventWithItsParametersToTheAnalyticsServiceOnly) {
    const json won = {
        {"name", "level_up"},
        {"parameters", json::array({
                           {{"name", "character"}, {"type", "string"}, {"value", "Character"}},
                           {{"name", "level"}, {"type", "long"}, {"value", 3}},
                           {{"name", "appsflyer_id"}, {"type", "string"}, {"value", DeviceId()}},
                       })}};
    EndRound(true);
    EXPECT_EQ(AnalyticsEvents(), json::array({won}));

    // The win did not move on by itself, so this loss is still on level 3.
    EndRound(false);
    const json lost = {
        {"name", "post_score"},
        {"parameters", json::array({
                           {{"name", "character"}, {"type", "string"}, {"value", "Character"}},
                           {{"name", "level"}, {"type", "long"}, {"value", 3}},
                           {{"name", "score"}, {"type", "long"}, {"value", 0}},
                           {{"name", "appsflyer_id"}, {"type", "string"}, {"value", DeviceId()}},
                       })}};
    EXPECT_EQ(AnalyticsEvents(), json::array({won, lost}));

    // Reports the skip directly, with no video involved. The level goes out as the text "3" here,
    // but as a number in the other two events.
    inkguard::LevelTracking::Skipped(game().currentLevel);
    const json skipped = {
        {"name", "select_content"},
        {"parameters", json::array({
                           {{"name", "content_type"}, {"type", "string"}, {"value", "skiplevel"}},
                           {{"name", "item_id"}, {"type", "string"}, {"value", "3"}},
                           {{"name", "appsflyer_id"}, {"type", "string"}, {"value", DeviceId()}},
                       })}};
    EXPECT_EQ(AnalyticsEvents(), json::array({won, lost, skipped}));
    // No rule has been set, so nothing may reach attribution.
    EXPECT_TRUE(AttributionEvents().empty());
}

// Level 3 is greater than 2 and the content type matches, so the first two rules fire. The third
// must not: 3 is only the lower bound of "3;9", not between the two.
TEST_F(LevelTrackingTest, ARuleTurnsAnOutcomeIntoAnAttributionEvent) {
    tracking().UpdateCustomRuleData(R"([
        {"eventName": "level_up", "paramName": "level", "paramValue": "2", "comparisonMethod": ">",
         "appsflyerEventName": "af_level_past_2"},
        {"eventName": "select_content", "paramName": "content_type", "paramValue": "skiplevel",
         "comparisonMethod": "=", "appsflyerEventName": "af_skip"},
        {"eventName": "post_score", "paramName": "level", "paramValue": "3;9",
         "comparisonMethod": "><", "appsflyerEventName": "af_never"}])");
    EndRound(true);
    EndRound(false);
    inkguard::LevelTracking::Skipped(game().currentLevel);
    std::vector<std::string> sent;
    for (const auto& event : AttributionEvents()) {
        sent.push_back(event["name"]);
        // The matched event's own parameters are not passed on.
        EXPECT_EQ(event["values"], json::object());
        EXPECT_EQ(event["started"], true);
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"af_level_past_2", "af_skip"}));
}

}  // namespace
