// The in-game menu in the real game: the labels, the countdown after the release, the hint
// bought with coins, the not-enough-coins popup, replay and back to the main menu.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "game/Stage.h"
#include "profile/SaveFileFormat.h"
#include "support/GameProbe.h"
#include "ui/IngameMenuUI.h"
#include "ui/MessagePopup.h"

namespace {

using engine_test::CaseName;
using engine_test::PrintTo;
using inkguard::IngameMenuUI;
using inkguard::STATE;

constexpr const char* kHint = "Canvas/IngameMenu/HintButton";
constexpr const char* kReplay = "Canvas/IngameMenu/TopBar/ReplayButton";
constexpr const char* kMainMenu = "Canvas/IngameMenu/TopBar/MainMenuButton";
constexpr const char* kSkip = "Canvas/IngameMenu/SkipButton";
constexpr const char* kPopupClose = "Canvas/IngameMenu/NotEnoughCoin/Panel/Close";

class IngameMenuTest : public testing_support::GameTest {
protected:
    // Starts at `level` and takes the first tap into the round, waiting for a stroke.
    void PlayLevel(int level, int coins = 0) {
        inkguard::ProbeOptions options;
        options.level = level;
        Start(options);
        // Set once the game has started, because the profile belongs to the running game. It is
        // written in memory only, without a save.
        profile().m_coin = coins;
        probe().Tick(2);
        Tap("Canvas/DrawArea");
        probe().Tick();
        ASSERT_EQ(game().m_state, STATE::WAITINGDRAW);
    }
    void Tap(const std::string& path) { probe().RunStep({{"tap", path}}); }
    // A copy of the menu's state at this moment. It doesn't follow the game, so it has to be taken
    // again after each action.
    nlohmann::json Ingame() const { return probe_->Report()["ui"]["ingame"]; }
    // The stage is the first child of the gameplay object. Gives null while no level is loaded
    // there.
    inkguard::Stage* CurrentStage() {
        auto& root = *game().GameplayObject;
        return root.children().empty() ? nullptr : root.Child(0)->GetComponent<inkguard::Stage>();
    }
    // The line released and the stage held from judging, so the round stays FALLING.
    void ReleaseAndHoldTheRound() {
        inkguard::Stage* stage = CurrentStage();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(stage, nullptr);
        // Stopped before the state changes, so the stage gets no update in which it could judge
        // the round and end the countdown.
        stage->stopUpdate = true;
        game().m_state = STATE::FALLING;
    }
    engine::SceneObject& HintButton() {
        return game().IngameMenu->GetComponent<IngameMenuUI>()->m_BtnHint->sceneObject();
    }
    // Empty when there is no save file yet, so a before-and-after comparison also works, and
    // catches a first save, on a fresh profile.
    std::vector<std::uint8_t> SaveBytes() const {
        return std::filesystem::exists(SavePath()) ? ReadFile(SavePath())
                                                   : std::vector<std::uint8_t>{};
    }
};

TEST_F(IngameMenuTest, ShowsTheLevelAndTheCoinsAsPlainNumbers) {
    PlayLevel(12, 12345);
    const nlohmann::json ingame = Ingame();
    EXPECT_TRUE(ingame["shown"]);
    EXPECT_EQ(ingame["level"], "LEVEL 12");
    EXPECT_EQ(ingame["coins"], "12345");
    EXPECT_EQ(ingame["countdown"], "3.5");
}

// `elapsed` is the time since the release in seconds; the text shows what is left of 3.5 s.
struct CountdownCase {
    std::string name;
    float elapsed;
    std::string text;
};

class CountdownText : public testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownText, ShowsTheSecondsLeftWithOneDecimalAndAPoint) {
    EXPECT_EQ(IngameMenuUI::CountdownText(GetParam().elapsed), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Times, CountdownText,
    testing::Values(
        CountdownCase{"Released", 0.0f, "3.5"}, CountdownCase{"OneTick", 1.0f / 60.0f, "3.5"},
        CountdownCase{"OneSecond", 1.0f, "2.5"}, CountdownCase{"NearTheEnd", 3.4f, "0.1"},
        CountdownCase{"Tiny", 3.4999f, "0.0"}, CountdownCase{"AtTheEnd", 3.5f, "0.0"},
        CountdownCase{"After", 3.6f, "0.0"}, CountdownCase{"LongAfter", 1e30f, "0.0"},
        CountdownCase{"Infinite", std::numeric_limits<float>::infinity(), "0.0"},
        CountdownCase{"Negative", -2.0f, "3.5"}, CountdownCase{"NotANumber", std::nanf(""), "3.5"}),
    CaseName{});

// The same countdown in the running game, given as ticks of 1/60 s since the release.
struct FallingCase {
    std::string name;
    int ticks;
    std::string text;
};

class CountdownInTheRound : public IngameMenuTest,
                            public testing::WithParamInterface<FallingCase> {};

TEST_P(CountdownInTheRound, RunsDownFromTheReleaseAndStopsAtZero) {
    PlayLevel(5);
    ReleaseAndHoldTheRound();
    probe().Tick(GetParam().ticks);
    const nlohmann::json ingame = Ingame();
    EXPECT_EQ(ingame["countdown"], GetParam().text);
    // The time itself isn't stopped at 3.5 s. After 600 ticks it reads 10 s, while the text stays
    // at "0.0".
    EXPECT_NEAR(ingame["timeCount"].get<float>(), GetParam().ticks / 60.0f, 1e-3f);
    EXPECT_FALSE(ingame["hint"]) << "no hint to buy once the line has fallen";
}

// 204 ticks are 3.4 s and leave 0.1; 211 ticks are about 3.52 s, just past the end.
INSTANTIATE_TEST_SUITE_P(Ticks, CountdownInTheRound,
                         testing::Values(FallingCase{"FirstTick", 1, "3.5"},
                                         FallingCase{"OneSecond", 60, "2.5"},
                                         FallingCase{"NearTheEnd", 204, "0.1"},
                                         FallingCase{"JustAfter", 211, "0.0"},
                                         FallingCase{"LongAfter", 600, "0.0"}),
                         CaseName{});

TEST_F(IngameMenuTest, CountdownKeepsItsTextWhileHeldAndStartsAgainOnTheReloadedLevel) {
    PlayLevel(5);
    ReleaseAndHoldTheRound();
    // 90 ticks are 1.5 s, which leaves "2.0". The 30 ticks in state NONE would bring it to "1.5"
    // if the countdown went on.
    probe().Tick(90);
    game().m_state = STATE::NONE;
    probe().Tick(30);
    EXPECT_EQ(Ingame()["countdown"], "2.0") << "held at its last text while no round runs";
    // A lost round loads the level again, which must reset both the text and the time behind it.
    EndRound(false);
    probe().Tick(2);
    ASSERT_EQ(game().m_state, STATE::WAITINGDRAW);
    EXPECT_EQ(Ingame()["countdown"], "3.5");
    EXPECT_EQ(Ingame()["timeCount"], 0.0f);
}

// `bought` tells the two outcomes apart: the hint is shown and paid for, or the popup opens and
// the balance stays.
struct HintCase {
    std::string name;
    int coins;
    bool bought;
};

class HintPurchase : public IngameMenuTest, public testing::WithParamInterface<HintCase> {};

TEST_P(HintPurchase, CostsTwentyCoinsOrOpensThePopupAndChangesNothing) {
    const HintCase& c = GetParam();
    PlayLevel(5, c.coins);
    ASSERT_TRUE(Ingame()["hint"]);
    // Taken before the tap, so that a purchase that is refused can be shown to leave the save file
    // unchanged byte for byte.
    const std::vector<std::uint8_t> before = SaveBytes();
    Tap(kHint);
    probe().Tick();
    const nlohmann::json ingame = Ingame();
    EXPECT_EQ(game().isShowHint, c.bought);
    EXPECT_EQ(profile().m_coin, c.bought ? c.coins - 20 : c.coins);
    EXPECT_EQ(ingame["coins"], std::to_string(profile().m_coin));
    EXPECT_EQ(ingame["notEnoughCoin"], !c.bought);
    EXPECT_EQ(ingame["hint"], !c.bought) << "a bought hint leaves nothing to buy";
    EXPECT_EQ(CountSfx("hint"), c.bought ? 1 : 0);
    EXPECT_EQ(CountSfx("common_button"), 2) << "the tap into the round, then the hint";
    const auto coinEvents = Events("coins");
    // An ASSERT, because the first event is read right below and must exist by then.
    ASSERT_EQ(coinEvents.size(), c.bought ? 1U : 0U);
    if (c.bought) {
        EXPECT_EQ(coinEvents[0]["delta"], -20);
        EXPECT_EQ(coinEvents[0]["coin"], c.coins - 20);
        EXPECT_EQ(coinEvents[0]["for"], "hint");
        EXPECT_EQ(inkguard::DecodeSaveConfig(ReadFile(SavePath())).config.m_coin, c.coins - 20);
    } else {
        EXPECT_EQ(SaveBytes(), before) << "nothing is saved for a hint not bought";
    }
}

// One coin below the price, exactly the price and one above it, so a `>` in place of `>=` would
// fail at 20.
INSTANTIATE_TEST_SUITE_P(Coins, HintPurchase,
                         testing::Values(HintCase{"Nineteen", 19, false},
                                         HintCase{"Twenty", 20, true},
                                         HintCase{"TwentyOne", 21, true}),
                         CaseName{});

// Starts with enough for two hints. Replay takes the hint away and offers it again, without giving
// back the 20 coins already paid.
TEST_F(IngameMenuTest, ABoughtHintLastsOnlyUntilTheLevelReloads) {
    PlayLevel(5, 40);
    Tap(kHint);
    probe().Tick();
    ASSERT_TRUE(game().isShowHint);
    Tap(kReplay);
    probe().Tick(2);
    EXPECT_FALSE(game().isShowHint);
    EXPECT_TRUE(Ingame()["hint"]);
    EXPECT_EQ(profile().m_coin, 20);
}

struct FreeHintCase {
    std::string name;
    int level;
    bool button;
};

class HintButtonByLevel : public IngameMenuTest,
                          public testing::WithParamInterface<FreeHintCase> {};

TEST_P(HintButtonByLevel, TheFirstTwoLevelsShowTheirHintWithoutTheButton) {
    // With 100 coins the balance can't be the reason for a missing button, so the result depends
    // on the level alone.
    PlayLevel(GetParam().level, 100);
    EXPECT_EQ(Ingame()["hint"], GetParam().button);
    EXPECT_EQ(game().isShowHint, !GetParam().button);
}

INSTANTIATE_TEST_SUITE_P(Levels, HintButtonByLevel,
                         testing::Values(FreeHintCase{"One", 1, false},
                                         FreeHintCase{"Two", 2, false},
                                         FreeHintCase{"Three", 3, true}),
                         CaseName{});

// Closing must leave the round where it was: the hint is still on offer, no coin is gone and the
// game still waits for a stroke.
TEST_F(IngameMenuTest, ThePopupsCloseControlOnlyClosesIt) {
    PlayLevel(5, 19);
    Tap(kHint);
    ASSERT_TRUE(Ingame()["notEnoughCoin"]);
    Tap(kPopupClose);
    const nlohmann::json ingame = Ingame();
    EXPECT_FALSE(ingame["notEnoughCoin"]);
    EXPECT_TRUE(ingame["hint"]);
    EXPECT_EQ(profile().m_coin, 19);
    EXPECT_EQ(game().m_state, STATE::WAITINGDRAW);
}

TEST_F(IngameMenuTest, ThePopupsBackdropTakesThePressesMeantForTheMenuBelow) {
    PlayLevel(5, 19);
    Tap(kHint);
    ASSERT_TRUE(Ingame()["notEnoughCoin"]);
    // A weak handle: it turns false once its stage is destroyed, which shows whether a replay took
    // place.
    const engine::Ref<inkguard::Stage> stage = CurrentStage();
    Tap(kSkip);
    Tap(kReplay);
    probe().Tick();
    EXPECT_FALSE(game().MessagePopup->sceneObject().activeSelf()) << "the skip was pressed";
    EXPECT_TRUE(stage) << "the replay was pressed";
    // Taps that reached the menu below would add their own button sounds, so the count also
    // catches a press whose other effects are missed.
    EXPECT_EQ(CountSfx("common_button"), 2) << "only the tap into the round and the hint";
}

TEST_F(IngameMenuTest, ReplayReloadsTheSameLevelAndKeepsTheMenu) {
    PlayLevel(7);
    ReleaseAndHoldTheRound();
    // Half a second brings the countdown down to "3.0", so finding "3.5" afterwards shows that it
    // was reset.
    probe().Tick(30);
    // The handle doesn't keep the stage alive, so `expired` shows that the old stage was really
    // replaced, even though the level number stays the same.
    const engine::Ref<inkguard::Stage> before = CurrentStage();
    Tap(kReplay);
    probe().Tick(2);
    EXPECT_TRUE(before.expired()) << "a fresh stage";
    EXPECT_EQ(game().currentLevel, 7);
    EXPECT_EQ(game().m_state, STATE::WAITINGDRAW);
    EXPECT_TRUE(Ingame()["shown"]);
    EXPECT_EQ(Ingame()["countdown"], "3.5");
    EXPECT_EQ(CountSfx("common_button"), 2) << "one click for the replay, played by Restart";
}

// The level is loaded again behind the main menu, so the next round starts on a fresh stage with
// the same number.
TEST_F(IngameMenuTest, MainMenuButtonGoesBackAndReloadsTheLevel) {
    PlayLevel(7);
    const engine::Ref<inkguard::Stage> before = CurrentStage();
    Tap(kMainMenu);
    probe().Tick(2);
    const nlohmann::json ui = probe_->Report()["ui"];
    EXPECT_TRUE(ui["mainMenu"]["shown"]);
    EXPECT_FALSE(ui["ingame"]["shown"]);
    EXPECT_FALSE(HintButton().activeSelf());
    EXPECT_FALSE(game().IngameMMShow);
    EXPECT_TRUE(before.expired()) << "the level reloaded";
    EXPECT_EQ(game().currentLevel, 7);
    EXPECT_EQ(CountSfx("common_button"), 2);
}

}  // namespace
