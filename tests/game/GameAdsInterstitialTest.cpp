// The interstitial between rounds: which restarts show one, and that the level reloads only
// once it has closed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/AdsGame.h"

namespace {

using inkguard::STATE;
using testing_support::AdsGameTest;
using testing_support::AdsScripts;

class GameAdsInterstitialTest : public AdsGameTest {
protected:
    // The Ref does not keep the level alive: it turns false once the object is destroyed, which is
    // how the tests notice a reload.
    engine::Ref<engine::SceneObject> Stage() {
        auto& root = *game().GameplayObject;
        return engine::Ref<engine::SceneObject>(root.Child(root.children().size() - 1));
    }

    // Ends the round lost and, when an interstitial opens for the restart, checks that the
    // level waits behind it and lets the viewer close it. Returns whether one was shown.
    bool LoseRound() {
        // Taken before the round ends, since afterwards Stage() may already give the new level.
        const engine::Ref<engine::SceneObject> before = Stage();
        EndRound(false);
        // No ad within 10 ticks counts as a restart without one. That is a valid outcome, so it is
        // returned and not reported as a failure.
        if (!TickUntil([&] { return AdOnScreen(); }, 10)) {
            return false;
        }
        EXPECT_TRUE(before) << "the level reloads only after the interstitial";
        EXPECT_EQ(game().m_state, STATE::NONE);
        EXPECT_GE(game().CountShowAds, 2);
        ViewerDoes("finish");
        // The close is followed by one tick, by which time the old level must be gone and the
        // counter back at 0.
        probe().Tick();
        EXPECT_FALSE(before) << "the level reloaded once the interstitial closed";
        EXPECT_EQ(game().CountShowAds, 0);
        return true;
    }
};

struct LossCase {
    int level;
    // Whether each loss in turn restarts through an interstitial.
    std::vector<bool> shown;
    // The value of CountShowAds after the last loss, which tells a counter that was reset from one
    // that kept on counting.
    int countAfter;
};

void PrintTo(const LossCase& c, std::ostream* out) {
    *out << c.shown.size() << " losses at level " << c.level;
}

class GameAdsLossPacing : public GameAdsInterstitialTest,
                          public testing::WithParamInterface<LossCase> {};

TEST_P(GameAdsLossPacing, FromLevelFourEverySecondLossInARowShowsALoadedInterstitial) {
    const LossCase& c = GetParam();
    StartWithAds(AdsScripts::Fills(), c.level);
    ToTheRound();
    // Without a loaded ad the restart goes ahead at once, so a loss that came too early would look
    // like one that the pacing had skipped.
    WaitUntilShowable("Interstitial");
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
        EXPECT_EQ(LoseRound(), c.shown[i]) << "loss " << i + 1;
        // Each shown ad is used up, so the next loss needs another one loaded first.
        WaitUntilShowable("Interstitial");
    }
    EXPECT_EQ(game().CountShowAds, c.countAfter);
    EXPECT_EQ(game().currentLevel, c.level);
    int shown = 0;
    for (bool s : c.shown) {
        shown += s ? 1 : 0;
    }
    // The network's impressions and the game's own interstitial events are counted separately and
    // must both match the row.
    EXPECT_EQ(AdsEvents("impression", "Interstitial"), shown);
    EXPECT_EQ(static_cast<int>(Events("interstitial").size()), shown);
}

// At level 5 the counter goes 1, then 2 with an ad and back to 0, and the same again, ending at 0.
// At level 4 the third loss leaves it at 1. At levels 3 and 1 it counts on to 3 and 2 while no ad
// appears.
INSTANTIATE_TEST_SUITE_P(Cases, GameAdsLossPacing,
                         testing::Values(LossCase{5, {false, true, false, true}, 0},
                                         LossCase{4, {false, true, false}, 1},
                                         LossCase{3, {false, false, false}, 3},
                                         LossCase{1, {false, false}, 2}));

TEST_F(GameAdsInterstitialTest, AWinOnLevelThreeShowsOneBeforeLevelFourLoads) {
    StartWithAds(AdsScripts::Fills(), 3);
    ToTheRound();
    WaitUntilShowable("Interstitial");
    const engine::Ref<engine::SceneObject> level3 = Stage();
    engine::World::Current().random().Script(9);
    EndRound(true);
    Tap("Canvas/Result/Panel/NoAdsGroup/NextButton");
    ASSERT_TRUE(TickUntil([&] { return AdOnScreen(); }, 60)) << "the flight ends in a restart";
    // The level number moves on before the reload: it is already 4 while the objects of level 3
    // still stand behind the ad.
    EXPECT_EQ(game().currentLevel, 4);
    EXPECT_TRUE(level3) << "level 4 waits for the close";
    EXPECT_FALSE(game().FinishObject->activeSelf());
    // One win is enough to bring the counter to 2, where a single loss brings it only to 1.
    EXPECT_EQ(game().CountShowAds, 2);
    EXPECT_EQ(Events("interstitial").back()["location"], "restart");

    ViewerDoes("finish");
    probe().Tick();
    EXPECT_EQ(StageName(), "Stage4");
    EXPECT_EQ(game().CountShowAds, 0);
    EXPECT_EQ(profile().m_coin, 5);
}

TEST_F(GameAdsInterstitialTest, WithoutALoadedInterstitialTheRestartGoesOnAtOnce) {
    StartWithAds(AdsScripts::NoFill(), 5);
    ToTheRound();
    // Gives the one request time to be answered without an ad, so the restarts below find nothing
    // to show.
    probe().Tick(200);
    EXPECT_FALSE(LoseRound());
    // The second loss in a row is the one that would open an interstitial at this level.
    EXPECT_FALSE(LoseRound());
    EXPECT_EQ(game().m_state.get(), STATE::WAITINGDRAW) << "the level reloaded at once";
    EXPECT_EQ(game().CountShowAds, 0) << "the callback ran at once and reset the counter";
    EXPECT_EQ(AdsEvents("request", "Interstitial"), 1);
    EXPECT_EQ(AdsEvents("impression", "Interstitial"), 0);
}

}  // namespace
