// The probe's "ads" report, the ad events and the ad steps, on the real game and network.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/services/DeploymentSettings.h"
#include "probe/AdsScript.h"
#include "support/AdsGame.h"

namespace {

using nlohmann::json;
using testing_support::AdsGameTest;
using testing_support::AdsScripts;

class GameAdsReportTest : public AdsGameTest {};

TEST_F(GameAdsReportTest, TheReportFollowsARewardedVideoFromLoadToClose) {
    StartWithAds(AdsScripts::Fills(), 7);
    const json before = Ads();
    EXPECT_TRUE(before["manager"]);
    EXPECT_TRUE(before["inited"]);
    EXPECT_TRUE(before["onScreen"].is_null());
    // The video must be loaded before the button is tapped, or there would be none to offer.
    WaitUntilShowable("RewardedVideo");
    ToTheRound();
    Tap("Canvas/IngameMenu/SkipButton");
    WaitForAdOnScreen();
    // These ticks are what the lower bound of 10 on shownTicks below rests on.
    probe().Tick(10);

    const json shown = probe().Report()["ads"];
    EXPECT_TRUE(shown["adapter"]["inited"]);
    EXPECT_EQ(shown["adapter"]["loadState"].size(), 5u);
    for (const auto& [type, state] : shown["adapter"]["loadState"].items()) {
        // The extra parentheses keep the commas of the list from being read as separate macro
        // arguments, since braces do not protect them.
        EXPECT_THAT((std::vector<std::string>{"Idle", "Downloading", "Loaded", "Error"}),
                    testing::Contains(state.get<std::string>()))
            << type;
    }
    EXPECT_TRUE(shown["fullScreen"]["showing"]);
    EXPECT_EQ(shown["fullScreen"]["current"]["type"], "RewardedVideo");
    EXPECT_EQ(shown["onScreen"]["format"], "Rewarded");
    EXPECT_THAT(shown["onScreen"]["unit"].get<std::string>(), testing::StartsWith("house-"));
    EXPECT_GE(shown["onScreen"]["shownTicks"].get<int>(), 10);
    // The video is still running at this point, so it must not count as watched yet.
    EXPECT_FALSE(shown["onScreen"]["watched"]);

    ViewerDoes("finish");
    const json after = Ads();
    EXPECT_TRUE(after["onScreen"].is_null());
    EXPECT_FALSE(after["fullScreen"]["showing"]);
    EXPECT_TRUE(after["fullScreen"]["current"].is_null());
    // Watching to the end pays out the skip: level 7 becomes 8.
    EXPECT_EQ(game().currentLevel, 8);
}

TEST_F(GameAdsReportTest, AdEventsCarryTheirTickLocationAndItemType) {
    StartWithAds(AdsScripts::Fills(), 7);
    WaitUntilShowable("RewardedVideo");
    ToTheRound();
    Tap("Canvas/IngameMenu/TopBar/CoinVideoButton");
    WaitForAdOnScreen();
    ViewerDoes("skip");
    std::vector<std::string> seen;
    for (const json& event : Events("ads")) {
        EXPECT_TRUE(event["tick"].is_number_unsigned()) << event;
        // Other ad formats report events in the same list, so only those of the rewarded video are
        // collected; the tick is required of all of them.
        if (event["type"] == "RewardedVideo") {
            seen.push_back(event["what"]);
            EXPECT_EQ(event["location"], "IngameMenuUI") << event;
        }
        // Only an impression is checked for its item type, and the coin button's video must name
        // the coin.
        if (event["what"] == "impression") {
            EXPECT_EQ(event["item_type"], "coin") << event;
        }
    }
    // An exact sequence: one request, one impression, one skip, with no finish and no second
    // request in between.
    EXPECT_THAT(seen, testing::ElementsAre("request", "impression", "skip"));
    std::vector<std::string> tracked;
    for (const json& sent : Events("tracking")) {
        tracked.push_back(sent["event"]);
    }
    // Only a subset is required here, because the game tracks other events in the same list.
    EXPECT_THAT(tracked, testing::IsSupersetOf(
                             {"ADS_REWARD_REQUEST", "ADS_REWARD_IMPRESSION", "ADS_REWARD_SKIP"}));
}

TEST_F(GameAdsReportTest, ThePressedBannerStaysWhileItIsWanted) {
    StartWithAds(AdsScripts::Fills(), 7);
    // The banner has to load first, so it gets up to 600 ticks to appear.
    ASSERT_TRUE(TickUntil([&] { return Ads()["banner"]["shown"].get<bool>(); }, 600));
    EXPECT_TRUE(Ads()["banner"]["wanted"]);
    probe().RunStep({{"ad", "pressBanner"}});
    // A few ticks later the banner must still be there: pressing it does not take it down.
    probe().Tick(5);
    EXPECT_TRUE(Ads()["banner"]["shown"]);
}

TEST_F(GameAdsReportTest, UnderTheHeadlessDefaultAVideoClosesByItselfWatched) {
    StartWithAds(inkguard::HeadlessAdsScript(), 7);
    WaitUntilShowable("RewardedVideo");
    ToTheRound();
    Tap("Canvas/IngameMenu/SkipButton");
    WaitForAdOnScreen();
    // No viewer step is run here. Reaching level 8 within 1200 ticks is possible only if the video
    // ends on its own and counts as watched.
    ASSERT_TRUE(TickUntil([&] { return game().currentLevel == 8; }, 1200))
        << "the video never paid out by itself";
    EXPECT_FALSE(AdOnScreen());
}

TEST_F(GameAdsReportTest, WithoutANetworkNoVideoIsOfferedAndNothingIsAsked) {
    inkguard::ProbeOptions options;
    options.level = 7;
    // Plain Start() with no ad script in the options, unlike the other tests, which go through
    // StartWithAds().
    Start(options);
    probe().Tick(200);
    ToTheRound();
    Tap("Canvas/IngameMenu/SkipButton");
    // The button answers with a message in place of a video, no request goes out, and the level
    // stays at 7.
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(AdsEvents("request", "RewardedVideo"), 0);
    EXPECT_EQ(game().currentLevel, 7);
}

TEST_F(GameAdsReportTest, AUnitOfARealDeploymentIsNeverNamed) {
    constexpr const char* kRealUnit = "ca-app-pub-0000000000000000/1111111111";
    // Written before the game starts so that it is there when the settings are read. The unnamed
    // stream closes the file at the end of the statement.
    std::ofstream(data_.path() / Tamsel::DeploymentSettings::kFileName)
        << R"({"adUnits": {"RewardedVideoId": ")" << kRealUnit << R"("}})";
    StartWithAds(AdsScripts::Fills(), 7);
    WaitUntilShowable("RewardedVideo");
    ToTheRound();
    Tap("Canvas/IngameMenu/SkipButton");
    WaitForAdOnScreen();
    const json report = probe().Report();
    // The report puts a fixed word in place of a unit that came from the settings, while the
    // built-in units appear under their own "house-" names.
    EXPECT_EQ(report["ads"]["onScreen"]["unit"], "deployment");
    EXPECT_EQ(report["ads"]["fullScreen"]["current"]["unit"], "deployment");
    // Searches the whole report as text, so the unit may not turn up in any other field either.
    EXPECT_EQ(report.dump().find(kRealUnit), std::string::npos);
}

}  // namespace
