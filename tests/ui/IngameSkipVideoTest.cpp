// "SKIP" in the in-game menu: a video watched to the end moves on one level (the last level
// wraps to the first) and saves; one closed early changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/EngineTestSupport.h"
#include "profile/SaveFileFormat.h"
#include "support/AdsGame.h"

namespace {

using engine_test::CaseName;
using engine_test::PrintTo;
using testing_support::AdsScripts;

constexpr const char* kSkip = "Canvas/IngameMenu/SkipButton";

// `levelAfter` equal to `level` stands for a video that earned nothing.
struct SkipCase {
    std::string name;
    int level;
    std::string viewer;
    int levelAfter;
};

class IngameSkipVideo : public testing_support::AdsGameTest,
                        public testing::WithParamInterface<SkipCase> {};

TEST_P(IngameSkipVideo, MovesOnOnlyForAWatchedVideo) {
    const SkipCase& c = GetParam();
    StartWithAds(AdsScripts::Fills(), c.level);
    // Makes the starting level the furthest one reached, so the check below shows whether a skip
    // raises it or leaves it alone.
    profile().m_Stage = c.level;
    WaitUntilShowable("RewardedVideo");
    ToTheRound();
    // Kept for the video closed early, where the very same stage must still be loaded.
    const std::string stageBefore = StageName();
    Tap(kSkip);
    WaitForAdOnScreen();
    EXPECT_TRUE(game().isShowVideoAd) << "the round waits while the video plays";
    ViewerDoes(c.viewer);
    probe().Tick(2);
    const bool skipped = c.levelAfter != c.level;
    EXPECT_EQ(game().currentLevel, c.levelAfter);
    // Checks the loaded stage as well as the level number, so a number that moves on without its
    // stage is caught.
    EXPECT_EQ(StageName(), skipped ? "Stage" + std::to_string(c.levelAfter) : stageBefore);
    // From 6 the value rises to 7. From 50 the game wraps to level 1, but max(50, 1) stays 50.
    EXPECT_EQ(profile().m_Stage, std::max(c.level, c.levelAfter))
        << "skipping the last level keeps the furthest level reached";
    EXPECT_EQ(profile().m_coin, 0) << "a skip pays no coins";
    EXPECT_EQ(AdsEvents("request", "RewardedVideo"), 1);
    if (skipped) {
        // The save must hold the new progress within these two ticks, without waiting for the next
        // round to end.
        EXPECT_EQ(inkguard::DecodeSaveConfig(ReadFile(SavePath())).config.m_Stage,
                  std::max(c.level, c.levelAfter));
    }
}

// The last case starts on level 50, where moving on means going back to level 1.
INSTANTIATE_TEST_SUITE_P(Viewer, IngameSkipVideo,
                         testing::Values(SkipCase{"Watched", 6, "finish", 7},
                                         SkipCase{"Skipped", 6, "skip", 6},
                                         SkipCase{"WatchedOnTheLastLevel", 50, "finish", 1}),
                         CaseName{});

}  // namespace
