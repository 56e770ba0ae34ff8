// The tracking manager's ready-made events: which service gets what, with which parameters.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/TrackingTest.h"

namespace {

using json = nlohmann::json;
using Tamsel::AdsType;
using Tamsel::AnalyticParameters;
using Tamsel::TrackingManager;

// Runs the tracking manager's ready-made calls and checks, event by event, what reached the
// analytics service and what reached the attribution service. SetUp starts the game, waits for
// analytics and notes how many events are already logged, so start-up events stay out of the
// results. The two New...Events helpers each keep a cursor into their service's log and return
// only what came after the previous read, so a test must read them in step with its calls. Both
// helpers and E give an event as [name, parameters], which makes whole lists comparable. The
// manager remembers rewarded video parameters between calls, so the order of calls within a test
// matters.
class TrackingEventsTest : public testing_support::TrackingTest {
protected:
    void SetUp() override {
        // The count below is taken only after analytics is up, because events logged while it
        // starts would otherwise show up in the first test read. The attribution cursor is not
        // moved here and starts from zero.
        Start();
        ASSERT_TRUE(WaitForAnalytics());
        analyticsSeen_ = Calls(AnalyticsLines(), "logEvent").size();
    }
    // Full events logged since the last call: name and parameters as {name: value}.
    json NewAnalyticsEvents() {
        // The whole log is read again on each call and the cursor skips the part already returned.
        const auto logged = Calls(AnalyticsLines(), "logEvent");
        json events = json::array();
        for (std::size_t i = analyticsSeen_; i < logged.size(); ++i) {
            // Starting from an object rather than a null value makes an event without parameters
            // compare equal to E(name), whose default is also an empty object.
            json parameters = json::object();
            for (const auto& parameter : logged[i]["parameters"]) {
                // The log holds parameters as a list of name and value entries. Keying them by
                // name makes the comparison independent of their order.
                parameters[parameter["name"].get<std::string>()] = parameter["value"];
            }
            // The outer value is an array, so this braced pair is appended as a two-element array,
            // not as an object entry.
            events.push_back({logged[i]["name"], parameters});
        }
        // Moving the cursor to the end means two reads in a row give an empty array the second
        // time.
        analyticsSeen_ = logged.size();
        return events;
    }
    json NewAttributionEvents() {
        const auto sent = Calls(AttributionLines(), "sendEvent");
        json events = json::array();
        for (std::size_t i = attributionSeen_; i < sent.size(); ++i) {
            // The attribution log already holds its values as one object, so they are taken over
            // without the rebuilding that analytics parameters need.
            events.push_back({sent[i]["name"], sent[i]["values"]});
        }
        attributionSeen_ = sent.size();
        return events;
    }
    std::size_t analyticsSeen_ = 0;
    std::size_t attributionSeen_ = 0;
};

// One event as the helpers above give it: [name, parameters].
json E(const char* name, json parameters = json::object()) {
    // json::array is spelled out so the result is a two-element array whatever the parameters
    // hold. At the call sites a list of pairs such as {{"location", "restart"}} becomes an object,
    // because each element is a pair that begins with a string.
    return json::array({name, std::move(parameters)});
}

// One call on the manager and the full list of events each service must get from it. An empty
// array is a real expectation: that service must receive nothing. The label is printed when the
// row fails.
struct AdEventCase {
    const char* label;
    std::function<void(TrackingManager&)> call;
    json analytics;
    json attribution;
};

TEST_F(TrackingEventsTest, EachAdEventGoesToItsServicesWithItsParameters) {
    // An empty object, not null, because the helpers give an empty object for events without
    // parameters.
    const json none = json::object();
    const json restart = {{"location", "restart"}};
    const json skip = {{"location", "IngameMenuUI"}, {"type", "skiplevel"}};
    // The rows share one manager and run from top to bottom, so some rely on what earlier ones
    // left behind. Moving or removing an impression row can change what the click rows after it
    // must expect.
    const AdEventCase cases[] = {
        {"interstitial request",
         [](TrackingManager& t) {
             t.TrackAdsReady(AdsType::Interstitial, {{"location", "restart"}});
         },
         json::array({E("ADS_INTERSTITIAL_REQUEST", restart)}), json::array()},
        {"banner request", [](TrackingManager& t) { t.TrackAdsReady(AdsType::Banner, {}); },
         json::array({E("ADS_BANNER_REQUEST", none)}), json::array()},
        {"offerwall request", [](TrackingManager& t) { t.TrackAdsReady(AdsType::OfferWall, {}); },
         json::array({E("ADS_OFFERWALL_REQUEST", none)}), json::array()},
        {"substitute request: nothing",
         [](TrackingManager& t) { t.TrackAdsReady(AdsType::InterstitialRewardedVideo, {}); },
         json::array(), json::array()},
        {"rewarded request",
         [](TrackingManager& t) {
             t.TrackAdsReady(AdsType::RewardedVideo, {{"location", "ShopUI"}});
         },
         json::array({E("ADS_REWARD_REQUEST", {{"location", "ShopUI"}})}), json::array()},
        {"interstitial impression",
         [](TrackingManager& t) {
             // Analytics gets the location, while the attribution event for the same impression
             // carries no parameters.
             t.TrackAdsView(AdsType::Interstitial, {{"location", "restart"}});
         },
         json::array({E("ADS_INTERSTITIAL_IMPRESSION", restart)}),
         json::array({E("af_ad_view_interstitial", none)})},
        {"rewarded impression",
         [](TrackingManager& t) {
             t.TrackAdsView(AdsType::RewardedVideo,
                            {{"location", "IngameMenuUI"}, {"type", "skiplevel"}});
         },
         json::array({E("ADS_REWARD_IMPRESSION", skip)}),
         json::array({E("af_ad_view_rewarded", none)})},
        {"substitute impression",
         [](TrackingManager& t) {
             // Analytics has a separate name for the substitute, but attribution reports it under
             // the same name as a real rewarded video. The parameters given here are the ones the
             // next two click rows expect back.
             t.TrackAdsView(AdsType::InterstitialRewardedVideo,
                            {{"location", "IngameMenuUI"}, {"type", "skiplevel"}});
         },
         json::array({E("ADS_REWARD_INTERSTITIAL_IMPRESSION", skip)}),
         json::array({E("af_ad_view_rewarded", none)})},
        {"rewarded click after the substitute impression",
         [](TrackingManager& t) { t.TrackAdsClick(AdsType::RewardedVideo); },
         json::array({E("ADS_REWARD_CLICK", skip)}),
         json::array({E("af_ad_click", {{"af_adrev_ad_type", "RewardedVideo"}})})},
        {"interstitial click with a rewarded cache",
         [](TrackingManager& t) { t.TrackAdsClick(AdsType::Interstitial); },
         json::array({E("ADS_REWARD_INTERSTITIAL_CLICK", skip)}),
         json::array({E("af_ad_click", {{"af_adrev_ad_type", "Interstitial"}})})},
        {"interstitial click without one",
         [](TrackingManager& t) {
             // The banner impression clears the remembered rewarded parameters. The same
             // interstitial click that gave ADS_REWARD_INTERSTITIAL_CLICK in the row before now
             // gives ADS_INTERSTITIAL_CLICK without parameters. The impression logs an event of
             // its own, hence two analytics events in this row.
             t.TrackAdsView(AdsType::Banner, {});
             t.TrackAdsClick(AdsType::Interstitial);
         },
         json::array({E("ADS_BANNER_IMPRESSION", none), E("ADS_INTERSTITIAL_CLICK", none)}),
         json::array({E("af_ad_click", {{"af_adrev_ad_type", "Interstitial"}})})},
        {"banner click", [](TrackingManager& t) { t.TrackAdsClick(AdsType::Banner); },
         json::array({E("ADS_BANNER_CLICK", none)}),
         json::array({E("af_ad_click", {{"af_adrev_ad_type", "Banner"}})})},
        {"offerwall click", [](TrackingManager& t) { t.TrackAdsClick(AdsType::OfferWall); },
         json::array(), json::array({E("af_ad_click", {{"af_adrev_ad_type", "OfferWall"}})})},
        {"banner impression", [](TrackingManager& t) { t.TrackAdsView(AdsType::Banner, {}); },
         json::array({E("ADS_BANNER_IMPRESSION", none)}), json::array()},
        {"banner load failure",
         [](TrackingManager& t) { t.TrackAdsDownloadFail(AdsType::Banner, "timeout"); },
         json::array({E("ADS_BANNER_LOADFAIL", {{"error", "timeout"}})}), json::array()},
        {"interstitial load failure without a message",
         [](TrackingManager& t) { t.TrackAdsDownloadFail(AdsType::Interstitial, ""); },
         json::array({E("ADS_INTERSTITIAL_LOADFAIL", {{"error", "unknown"}})}), json::array()},
        {"rewarded load failure",
         [](TrackingManager& t) { t.TrackAdsDownloadFail(AdsType::RewardedVideo, "no fill"); },
         json::array({E("ADS_REWARD_LOADFAIL", {{"error", "no fill"}})}), json::array()},
        {"offerwall load failure",
         [](TrackingManager& t) { t.TrackAdsDownloadFail(AdsType::OfferWall, "x"); },
         json::array({E("ADS_OFFERWALL_LOADFAIL", {{"error", "x"}})}), json::array()},
        {"substitute load failure: nothing",
         [](TrackingManager&
                t) { t.TrackAdsDownloadFail(AdsType::InterstitialRewardedVideo, "x"); },
         json::array(), json::array()},
    };
    // Both logs are read after every row, so an unexpected event fails the row that caused it and
    // does not spill into the next one.
    for (const AdEventCase& c : cases) {
        c.call(tracking());
        EXPECT_EQ(NewAnalyticsEvents(), c.analytics) << c.label;
        EXPECT_EQ(NewAttributionEvents(), c.attribution) << c.label;
    }
}

// The six calls log six events, and the skips are at positions 1, 3 and 5. The first skip repeats
// the rewarded impression's SkinUI and coin. The interstitial impression then clears them, so the
// second skip says unknown for both, and the location restart is not taken over. The request
// before the third skip supplies ShopUI.
TEST_F(TrackingEventsTest,
       ASkipCarriesTheRewardedVideosLocationAndTypeUntilAnotherImpressionClearsThem) {
    tracking().TrackAdsView(AdsType::RewardedVideo, {{"location", "SkinUI"}, {"type", "coin"}});
    tracking().TrackAdsRewardSkip({});
    tracking().TrackAdsView(AdsType::Interstitial, {{"location", "restart"}});
    tracking().TrackAdsRewardSkip({});
    tracking().TrackAdsReady(AdsType::RewardedVideo, {{"location", "ShopUI"}});
    // The skip's own parameters are merged with the remembered ones.
    tracking().TrackAdsRewardSkip({{"extra", 1}});
    const json events = NewAnalyticsEvents();
    // The checks below index into the list, so the test stops here if an event is missing or
    // extra.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[1], E("ADS_REWARD_SKIP", {{"location", "SkinUI"}, {"type", "coin"}}));
    EXPECT_EQ(events[3], E("ADS_REWARD_SKIP", {{"location", "unknown"}, {"type", "unknown"}}));
    // The request gave a location but no type, so the type is left out. The word unknown appears
    // only when nothing is remembered, as in the second skip.
    EXPECT_EQ(events[5], E("ADS_REWARD_SKIP", {{"extra", 1}, {"location", "ShopUI"}}));
}

TEST_F(TrackingEventsTest, TheStandardGameEventsCarryTheirParametersThenTheAdditionalOnes) {
    // The additional parameters are applied last and win over the built-in ones: name starts as
    // ShopUI and ends as replaced, while extra is simply added. The time 2.5 is exact in a float,
    // so it can be compared with the double below.
    tracking().TrackMenuActiveTime("ShopUI", 2.5f, {{"name", "replaced"}, {"extra", "x"}});
    tracking().FirebaseTutorialBegin({{"step", 1}});
    tracking().FirebaseTutorialComplete();
    tracking().FirebaseLevelUp("Character", 4);
    tracking().FirebasePostScore("Character", 4, 9);
    tracking().FirebaseEarnVirtualCurrency("coin", 5, "level");
    tracking().FirebaseSpendVirtualCurrency("coin", 200, "hair_2");
    tracking().FirebaseSelectContent("skin", "body_3");
    const json expected = json::array({
        E("MENU", {{"name", "replaced"}, {"time", 2.5}, {"extra", "x"}}),
        E("tutorial_begin", {{"step", 1}}),
        E("tutorial_complete"),
        E("level_up", {{"character", "Character"}, {"level", 4}}),
        E("post_score", {{"character", "Character"}, {"level", 4}, {"score", 9}}),
        E("earn_virtual_currency",
          {{"virtual_currency_name", "coin"}, {"value", 5}, {"reason", "level"}}),
        E("spend_virtual_currency",
          {{"virtual_currency_name", "coin"}, {"value", 200}, {"item_name", "hair_2"}}),
        E("select_content", {{"content_type", "skin"}, {"item_id", "body_3"}}),
    });
    EXPECT_EQ(NewAnalyticsEvents(), expected);
    // None of these events may reach the attribution service.
    EXPECT_EQ(NewAttributionEvents(), json::array());
}

TEST_F(TrackingEventsTest, AListOfKeysAndValuesIgnoresATrailingKey) {
    // The strings are read in pairs: location takes restart, and dangling has no value left and is
    // dropped.
    tracking().TrackEvent("LIST", std::vector<std::string>{"location", "restart", "dangling"});
    EXPECT_EQ(NewAnalyticsEvents(), json::array({E("LIST", {{"location", "restart"}})}));
}

TEST_F(TrackingEventsTest, SeveralRulesMayFireForOneEventInTheirOrder) {
    // The first rule has no condition. The second needs the event to have a location, which the
    // call below supplies. The third needs appsflyer_id, which is not among the event's parameters
    // when the rules are evaluated.
    tracking().UpdateCustomRuleData(R"([
        {"eventName": "ADS_REWARD_REQUEST", "appsflyerEventName": "af_first"},
        {"eventName": "ADS_REWARD_REQUEST", "paramName": "location", "appsflyerEventName": "af_second"},
        {"eventName": "ADS_REWARD_REQUEST", "paramName": "appsflyer_id", "appsflyerEventName": "af_never"}])");
    // The id is known before the event is sent, so the third rule stays silent because of when the
    // id is added, not because there is no id.
    tracking().AppsflyerID = "known";
    tracking().TrackAdsReady(AdsType::RewardedVideo, {{"location", "ShopUI"}});
    EXPECT_EQ(NewAttributionEvents(), json::array({E("af_first"), E("af_second")}))
        << "the rules see the event before the attribution id is added";
}

TEST_F(TrackingEventsTest, MalformedRuleTextGivesNoRulesAndOneWarning) {
    // One valid rule is loaded first, so the empty list after the first bad text shows that the
    // old rules were removed and not kept.
    tracking().UpdateCustomRuleData(R"([{"eventName": "a", "appsflyerEventName": "b"}])");
    ASSERT_EQ(tracking().appsflyerCustomEventList.size(), 1u);
    // The second text is a single object where an array is needed. In the third, one element that
    // is not an object spoils the whole list, including the good rule beside it. The last begins
    // with a complete empty array and then goes on, so as a whole it is not JSON, and the rule
    // inside it must not be picked up.
    const char* cases[] = {
        "not json",
        R"({"eventName": "a", "appsflyerEventName": "b"})",
        R"([{"eventName": "a", "appsflyerEventName": "b"}, 3])",
        R"([]}, "array": [{"eventName": "a", "appsflyerEventName": "b"}], "x": {)",
    };
    for (const char* text : cases) {
        // A new capture for each text keeps the count of exactly one warning per text.
        engine::LogCapture log;
        tracking().UpdateCustomRuleData(text);
        EXPECT_TRUE(tracking().appsflyerCustomEventList.empty()) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << text;
        EXPECT_TRUE(log.Contains("Tracking rules are not usable", engine::LogLevel::Warning));
    }
    // Another new capture, so the loop's warnings are not counted here.
    engine::LogCapture quiet;
    tracking().UpdateCustomRuleData("");
    EXPECT_TRUE(tracking().appsflyerCustomEventList.empty());
    EXPECT_EQ(quiet.Count(engine::LogLevel::Warning), 0);
}

TEST_F(TrackingEventsTest, RulesThatCannotBeBuiltAreDroppedAndTheRestKept) {
    engine::LogCapture log;
    // The first and third rules differ in the comparison, so the first is refused for its == and
    // not for its value. The second asks for a numeric comparison with one, which is not a number.
    tracking().UpdateCustomRuleData(R"([
        {"eventName": "a", "paramName": "p", "paramValue": "1", "comparisonMethod": "==", "appsflyerEventName": "x"},
        {"eventName": "a", "paramName": "p", "paramValue": "one", "comparisonMethod": ">", "appsflyerEventName": "y"},
        {"eventName": "a", "paramName": "p", "paramValue": "1", "comparisonMethod": ">", "appsflyerEventName": "z"}])");
    ASSERT_EQ(tracking().appsflyerCustomEventList.size(), 1u);
    // Rules are grouped by event name, so the list has one entry, and that entry holds the single
    // rule that survived.
    ASSERT_EQ(tracking().appsflyerCustomEventList.at("a").size(), 1u);
    EXPECT_EQ(tracking().appsflyerCustomEventList.at("a")[0].appsflyerEventName, "z");
    EXPECT_TRUE(log.Contains("2 of 3 rules cannot be used", engine::LogLevel::Warning));
}

}  // namespace
