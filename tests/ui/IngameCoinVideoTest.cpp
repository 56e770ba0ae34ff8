// The not-enough-coins popup of the in-game menu: 10 coins for a video watched to the end, and
// nothing for one closed early.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTestSupport.h"
#include "profile/SaveFileFormat.h"
#include "support/AdsGame.h"

namespace {

using engine_test::CaseName;
using engine_test::PrintTo;
using testing_support::AdsScripts;

constexpr const char* kHint = "Canvas/IngameMenu/HintButton";
constexpr const char* kWatchVideo = "Canvas/IngameMenu/NotEnoughCoin/Panel/WatchVideo";

// `viewer` is the action handed to `ViewerDoes` once the ad is on screen; `paid` says whether it
// should earn the coins.
struct VideoCase {
    std::string name;
    std::string viewer;
    bool paid;
};

class IngameCoinVideo : public testing_support::AdsGameTest,
                        public testing::WithParamInterface<VideoCase> {
protected:
    // Reads a fresh report on each call, so the answer is current after every tap.
    bool PopupShown() const {
        return probe_->Report()["ui"]["ingame"]["notEnoughCoin"].get<bool>();
    }
};

TEST_P(IngameCoinVideo, AWatchedVideoClosesThePopupAndPaysTenCoinsOnce) {
    const VideoCase& c = GetParam();
    StartWithAds(AdsScripts::Fills(), 6);
    WaitUntilShowable("RewardedVideo");
    ToTheRound();
    // One coin short of the hint's price of 20, so the tap on the hint opens the popup instead of
    // buying.
    profile().m_coin = 19;
    probe().Tick();
    Tap(kHint);
    ASSERT_TRUE(PopupShown());
    Tap(kWatchVideo);
    WaitForAdOnScreen();
    ViewerDoes(c.viewer);
    // Two seconds of play, so that a payment spread over several ticks is complete and a second
    // one would show.
    probe().Tick(120);
    EXPECT_EQ(PopupShown(), !c.paid);
    // 19 + 10 = 29 for a watched video. The hint bought further down then leaves 29 - 20 = 9.
    EXPECT_EQ(profile().m_coin, c.paid ? 29 : 19);
    EXPECT_EQ(AdsEvents("request", "RewardedVideo"), 1);
    EXPECT_EQ(game().currentLevel, 6) << "coins for a video never skip the level";
    if (c.paid) {
        // The reward must have reached the save file before the hint is bought, not just the
        // profile in memory.
        EXPECT_EQ(inkguard::DecodeSaveConfig(ReadFile(SavePath())).config.m_coin, 29);
        Tap(kHint);
        EXPECT_TRUE(game().isShowHint) << "the coins are enough for the hint now";
        EXPECT_EQ(profile().m_coin, 9);
    }
}

INSTANTIATE_TEST_SUITE_P(Viewer, IngameCoinVideo,
                         testing::Values(VideoCase{"Watched", "finish", true},
                                         VideoCase{"Skipped", "skip", false}),
                         CaseName{});

}  // namespace
