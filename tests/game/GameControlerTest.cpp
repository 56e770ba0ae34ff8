// The round spine: start sequence, level changes, restarts and their interstitial pacing.
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "profile/SaveFileFormat.h"
#include "support/GameProbe.h"
#include "ui/MessagePopup.h"

namespace {

using engine_test::PrintTo;

using inkguard::STATE;
using testing_support::GameTest;

// Checks how a round starts, ends and hands over to the next level. StartAt begins each scenario
// from a fresh game and ticks it until a stroke is awaited; tests then end the round or call the
// game's own methods, and read its state, counters and recorded events. Loading takes effect
// partly at once (level, READY state) and partly on a tick (WAITINGDRAW, removal of the old
// stage), so where the ticks stand matters. CountShowAds carries the interstitial pacing from one
// load to the next.
class GameControlerTest : public GameTest {
protected:
    // Plays the level loaded by the probe from a fresh start.
    void StartAt(int level) {
        inkguard::ProbeOptions options;
        options.level = level;
        Start(options).Tick(2);
    }
    int Interstitials() const { return static_cast<int>(Events("interstitial").size()); }
    std::string StageName() {
        // The newest stage is the last child; an old one may still be there until the next tick.
        auto* stage = game().GameplayObject->Child(game().GameplayObject->children().size() - 1);
        return stage ? stage->name : "";
    }
};

TEST_F(GameControlerTest, TheStartSequenceLoadsTheStageAndWaitsForAStrokeNextTick) {
    Start();
    EXPECT_EQ(game().m_state, STATE::READY);
    EXPECT_EQ(StageName(), "Stage1");
    EXPECT_FALSE(game().FinishObject->activeSelf());
    EXPECT_FALSE(game().MessagePopup->sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(game().MCMass, 20.0f);
    // READY lasts until this tick, so the checks above must come before it.
    probe().Tick();
    EXPECT_EQ(game().m_state, STATE::WAITINGDRAW);
}

TEST_F(GameControlerTest, OnlyTheFirstTwoLevelsShowTheirHintForFree) {
    for (int level : {1, 2, 3}) {
        StartAt(level);
        EXPECT_EQ(game().isShowHint, level <= 2) << "level " << level;
    }
}

TEST_F(GameControlerTest, NextStageAfterTheLastLevelWrapsToOneAndKeepsTheFurthestLevel) {
    StartAt(3);
    // Lowers the limit so that the wrap can be reached from level 3: the level returns to 1 while
    // m_Stage stays at 3.
    game().maxLevel = 3;
    profile().m_Stage = 3;
    game().NextStage();
    EXPECT_EQ(game().currentLevel, 1);
    EXPECT_EQ(profile().m_Stage, 3);
    EXPECT_EQ(CountSfx("new_level"), 1);
}

TEST_F(GameControlerTest, NextStageAtFiftyLoadsLevelOne) {
    StartAt(3);
    // Only the number is changed and maxLevel is left alone, so this checks the limit the game
    // comes with.
    game().currentLevel = 50;
    profile().m_Stage = 50;
    game().NextStage();
    EXPECT_EQ(game().currentLevel, 1);
    EXPECT_EQ(profile().m_Stage, 50);
    probe().Tick();
    EXPECT_EQ(StageName(), "Stage1");
}

// A win arms the interstitial in one go, whereas a loss adds one to the same counter. The ad is
// shown by the following load and resets the counter to 0.
TEST_F(GameControlerTest, AWinShowsTheResultSavesAndArmsTheInterstitialForTheNextLevel) {
    StartAt(3);
    EndRound(true);
    EXPECT_TRUE(game().FinishObject->activeSelf());
    EXPECT_EQ(game().m_state, STATE::NONE);
    EXPECT_EQ(game().CountShowAds, 2);
    EXPECT_EQ(CountSfx("dialog_win_1"), 1);
    EXPECT_TRUE(std::filesystem::exists(SavePath()));

    game().NextStage();
    // Two losses on level 3 show no ad, so it matters that the level is already 4 when the load
    // decides.
    EXPECT_EQ(game().currentLevel, 4);
    // Stops the test here if there is no event, as the next line indexes the list.
    ASSERT_EQ(Interstitials(), 1);
    EXPECT_EQ(Events("interstitial")[0]["location"], "restart");
    EXPECT_EQ(game().CountShowAds, 0);
    EXPECT_FALSE(game().FinishObject->activeSelf());
    EXPECT_EQ(game().m_state, STATE::READY);
}

struct LossCase {
    int level;
    int losses;
    // CountShowAds after the last loss: it returns to 0 when an ad is shown and goes on growing on
    // the low levels.
    int countAfter;
    int interstitials;
};

class LossPacing : public GameControlerTest, public ::testing::WithParamInterface<LossCase> {};

// Three losses on level 5 count 1, then 2, which shows the ad and resets to 0, then 1 again: one
// ad, counter 1. On level 2 the counter reaches 3 with no ad. A loss also reloads the same level
// without the result screen.
TEST_P(LossPacing, EverySecondConsecutiveLossFromLevelFourRestartsThroughAnInterstitial) {
    StartAt(GetParam().level);
    for (int i = 0; i < GetParam().losses; ++i) {
        EndRound(false);
        EXPECT_FALSE(game().FinishObject->activeSelf()) << "a loss never shows the result";
        EXPECT_EQ(game().m_state, STATE::READY);
        // Takes the reloaded level from READY to WAITINGDRAW before the next loss.
        probe().Tick();
    }
    EXPECT_EQ(game().CountShowAds, GetParam().countAfter);
    EXPECT_EQ(Interstitials(), GetParam().interstitials);
    EXPECT_EQ(game().currentLevel, GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Cases, LossPacing,
                         ::testing::Values(LossCase{5, 1, 1, 0}, LossCase{5, 2, 0, 1},
                                           LossCase{5, 3, 1, 1}, LossCase{2, 3, 3, 0},
                                           LossCase{3, 2, 2, 0}));

// The reload for the menu neither counts as a loss nor shows an ad, so the counter stays at the 1
// from the loss.
TEST_F(GameControlerTest, BackToTheMainMenuReloadsWithoutAnInterstitial) {
    StartAt(5);
    EndRound(false);
    probe().Tick();
    game().ShowMM();
    EXPECT_EQ(Interstitials(), 0);
    EXPECT_EQ(game().CountShowAds, 1);
    EXPECT_TRUE(game().MainMenu->activeSelf());
    EXPECT_FALSE(game().IngameMMShow);
}

TEST_F(GameControlerTest, TheRatingPromptComesAtLevelTenOnceThenEveryFiveLevels) {
    StartAt(10);
    EXPECT_TRUE(game().RateMePopup->activeSelf());
    // The next level to ask at. Level 10 moves it to 15, so a reload of 10 stays below it, and
    // reaching 15 asks again and moves it to 20.
    EXPECT_EQ(profile().m_LevelShowRate, 15);

    game().RateMePopup->SetActive(false);
    EndRound(false);
    EXPECT_FALSE(game().RateMePopup->activeSelf()) << "reloading level 10 asks no more";

    // Set to 14 so that NextStage arrives at 15.
    game().currentLevel = 14;
    game().NextStage();
    EXPECT_TRUE(game().RateMePopup->activeSelf());
    EXPECT_EQ(profile().m_LevelShowRate, 20);
}

// The size grows by how much taller the screen is than 9:16. For 1080x2400 that is (2400/1080) /
// (1920/1080) = 1.25, and 10 x 1.25 = 12.5. At 9:16 or wider it stays at 10.
TEST_F(GameControlerTest, ScreensNarrowerThanNineBySixteenWidenTheCamera) {
    struct Case {
        int width, height;
        float size;
    };
    for (Case c : {Case{1080, 2400, 12.5f}, Case{1080, 1920, 10.0f}, Case{1440, 1920, 10.0f}}) {
        inkguard::ProbeOptions options;
        options.screenWidth = c.width;
        options.screenHeight = c.height;
        Start(options);
        ASSERT_NE(engine::Camera::main(), nullptr);
        EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, c.size)
            << c.width << "x" << c.height;
    }
}

TEST_F(GameControlerTest, AMissingStageLogsItsPathAndLeavesTheRoundInNone) {
    StartAt(2);
    // Capturing starts after the normal load, so only the failing one is searched.
    engine::LogCapture log;
    // Lies beyond the 50 shipped levels.
    game().currentLevel = 77;
    game().LoadStage();
    probe().Tick(2);
    EXPECT_TRUE(log.Contains("Stages/Stage77", engine::LogLevel::Error));
    EXPECT_EQ(game().m_state, STATE::NONE);
    EXPECT_TRUE(game().GameplayObject->children().empty()) << "the old stage is gone";
}

TEST_F(GameControlerTest, TwoLoadsInOneTickLeaveOneStage) {
    StartAt(1);
    game().LoadStage();
    // The second load comes before a tick could clear the first one's stage, so both it and the
    // original must be gone after one tick.
    game().LoadStage();
    probe().Tick();
    EXPECT_EQ(game().GameplayObject->children().size(), 1u);
}

// Coins are credited as they land and the level changes after the last one. The save made by that
// change must therefore already hold all 5 coins along with the new furthest level.
TEST_F(GameControlerTest, AWinCoinFlightCreditsCoinByCoinThenMovesOn) {
    StartAt(1);
    EndRound(true);
    game().CreateCoinFly(5);
    EXPECT_EQ(profile().m_coin, 0) << "no coin before it lands";
    probe().Tick(60);
    EXPECT_EQ(profile().m_coin, 5);
    EXPECT_EQ(CountSfx("Coins_Notification_01"), 5);
    EXPECT_EQ(game().currentLevel, 2);
    const auto saved = inkguard::DecodeSaveConfig(ReadFile(SavePath()));
    EXPECT_EQ(saved.config.m_coin, 5) << "the save of NextStage holds the whole reward";
    EXPECT_EQ(saved.config.m_Stage, 2);
}

TEST_F(GameControlerTest, MenuSwitchesFollowTheirTable) {
    StartAt(1);
    game().ShowShop();
    EXPECT_TRUE(game().shopObject->activeSelf());
    EXPECT_TRUE(game().shopUI->activeSelf());
    EXPECT_FALSE(game().GameplayObject->activeSelf());
    EXPECT_FALSE(game().MainMenu->activeSelf());

    game().ShowGameplay();
    EXPECT_FALSE(game().shopObject->activeSelf());
    EXPECT_TRUE(game().GameplayObject->activeSelf());
    EXPECT_TRUE(game().MainMenu->activeSelf());

    game().ShowIngameMM();
    EXPECT_TRUE(game().IngameMenu->activeSelf());
    EXPECT_FALSE(game().MainMenu->activeSelf());
    EXPECT_TRUE(game().IngameMMShow);

    game().ShowSelectLevel();
    EXPECT_TRUE(game().SelectLevelMenu->activeSelf());
    EXPECT_FALSE(game().GameplayObject->activeSelf());
    // Four switches but three sounds: one of them is silent.
    EXPECT_EQ(CountSfx("common_button"), 3);
}

TEST_F(GameControlerTest, TheMessagePopupShowsTheLatestTexts) {
    StartAt(1);
    game().ShowMessagePopup("A", "first");
    // Called while the popup is still open; the new texts replace the old ones.
    game().ShowMessagePopup("NO REWARD ADS", "line one\nline two");
    EXPECT_TRUE(game().MessagePopup->sceneObject().activeSelf());
    EXPECT_EQ(game().MessagePopup->m_TitleText->text, "NO REWARD ADS");
    EXPECT_EQ(game().MessagePopup->m_MessageText->text, "line one\nline two");
}

}  // namespace
