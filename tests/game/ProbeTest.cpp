// The headless runner as scripts and tools drive it.
#include <gtest/gtest.h>

#include "probe/LevelRun.h"
#include "profile/SaveFileFormat.h"
#include "support/GameProbe.h"

namespace {

using nlohmann::json;
using testing_support::GameTest;

// Drives the game through JSON steps and looks at the outcome in the report, the recorded events
// and the game's own fields. Start comes first in each test, with options when another level is
// wanted. A step that cannot be carried out throws ProbeError, while an "until" that is not met in
// time makes the step return false, so the two kinds of failure stay apart.
class ProbeTest : public GameTest {};

TEST_F(ProbeTest, AFreshStartReportsLevelOneWaitingForAStrokeWithItsHint) {
    // No input is given in these ticks, so the round must still be waiting for its stroke
    // afterwards.
    Start().Tick(60);
    const json report = probe().Report();
    EXPECT_EQ(report["level"], 1);
    EXPECT_EQ(report["state"], "WAITINGDRAW");
    EXPECT_EQ(report["controller"]["isShowHint"], true);
    EXPECT_EQ(report["profile"].size(), 11u);
    EXPECT_EQ(report["saveFile"]["exists"], false);
    // The first state event is READY at tick 1, so the state the report gives is one reached
    // later.
    EXPECT_EQ(Events("state").front(), json({{"tick", 1}, {"kind", "state"}, {"value", "READY"}}));
}

TEST_F(ProbeTest, TwoNextStageCallsLeaveASaveOfLevelThree) {
    Start();
    // Each call moves on one level, from 1 to 2 and from 2 to 3. The final wait gives level 3 the
    // time to reach the state in which it can be played.
    const bool ok = probe().RunScenario(json::parse(R"({"steps": [
        {"call": "GameControler.NextStage"}, {"wait": 1},
        {"call": "GameControler.NextStage"}, {"until": "state == WAITINGDRAW", "max": 5}]})"));
    EXPECT_TRUE(ok);
    const auto saved = inkguard::DecodeSaveConfig(ReadFile(SavePath()));
    ASSERT_EQ(saved.status, inkguard::SaveDecodeStatus::Ok);
    EXPECT_EQ(saved.config.m_Stage, 3);
    // Any encoding gives the right size to compare with, because a save's length does not depend
    // on its values; ProfileTest checks that.
    EXPECT_EQ(probe().Report()["saveFile"]["size"], inkguard::EncodeSaveConfig({}).size());
}

TEST_F(ProbeTest, SetTakesEnumerationValuesByNameAndUntilWaitsForTheResult) {
    Start().Tick(2);
    // The win flag is set first, so it is already in place when the state becomes END. The state
    // is given by its name, the flag as a plain JSON boolean.
    EXPECT_TRUE(probe().RunScenario(json::parse(R"({"steps": [
        {"set": "GameControler.isWin", "value": true},
        {"set": "GameControler.m_state", "value": "END"},
        {"until": "result shown", "max": 2}]})")));
    EXPECT_EQ(game().CountShowAds, 2);
}

TEST_F(ProbeTest, AnUntilThatRunsOutOfTicksFailsTheRunAndSaysSo) {
    Start();
    // Nobody draws, so the round cannot end within three ticks. The step returns false and leaves
    // one event in the record; it does not throw.
    EXPECT_FALSE(probe().RunStep(json::parse(R"({"until": "state == END", "max": 3})")));
    EXPECT_EQ(Events("until-timeout").size(), 1u);
}

TEST_F(ProbeTest, AFirstTapOnThePlayFieldLeavesTheMainMenuForTheRound) {
    Start().Tick(2);
    // Without the menu open at the start, the check below that the tap closed it would mean
    // nothing.
    ASSERT_TRUE(game().MainMenu->activeSelf());
    EXPECT_TRUE(probe().RunStep(json::parse(R"({"tap": "Canvas/DrawArea"})")));
    EXPECT_TRUE(game().IngameMMShow);
    EXPECT_FALSE(game().MainMenu->activeSelf());
    EXPECT_TRUE(game().IngameMenu->activeSelf());
    EXPECT_FALSE(game().canDraw) << "the first press only switches menus";
    EXPECT_EQ(CountSfx("common_button"), 1);

    // The next press arms drawing and starts a stroke; a tap is a stroke of one point.
    probe().RunStep(json::parse(R"({"tap": "Canvas/DrawArea"})"));
    EXPECT_EQ(game().m_state, inkguard::STATE::FALLING);
    EXPECT_FALSE(game().canDraw) << "the release disarms drawing";
}

TEST_F(ProbeTest, StepsItCannotCarryOutAreErrors) {
    Start();
    // Each text is valid JSON, so parsing succeeds and the error must come from the probe. The
    // rows go through unknown step, method and type names, arguments of the wrong kind or number,
    // an unknown field and state name, conditions that cannot be read, a missing button, a point
    // with one coordinate and an unknown stroke name.
    for (const char* step : {
             R"({"jump": 3})",
             R"({"call": "GameControler.Fly"})",
             R"({"call": "NoSuchType.NextStage"})",
             R"({"call": "GameControler.CreateCoinFly", "args": ["five"]})",
             R"({"call": "GameControler.CreateCoinFly", "args": []})",
             R"({"set": "GameControler.noSuchField", "value": 1})",
             R"({"set": "GameControler.m_state", "value": "FLYING"})",
             R"({"until": "state ~ END"})",
             R"({"until": "level > high"})",
             R"({"tap": "Canvas/NoSuchButton"})",
             R"({"press": [1]})",
             R"({"stroke": "hints"})",
         }) {
        EXPECT_THROW(probe().RunStep(json::parse(step)), inkguard::ProbeError) << step;
    }
}

TEST_F(ProbeTest, AStrokeOfTheHintTracesTheStagesOwnHintAndWinsWithIt) {
    inkguard::ProbeOptions options;
    options.level = 3;
    Start(options).Tick(2);
    // Spends the first tap on leaving the main menu, so that the hint's first point starts the
    // stroke.
    probe().RunStep(json::parse(R"({"tap": "Canvas/DrawArea"})"));
    // Counted before the stroke is drawn, while the stage is still untouched.
    const std::size_t hintPoints = inkguard::HintPoints(game()).size();
    probe().RunStep(json::parse(R"({"stroke": "hint"})"));
    // Equal counts mean that no point of the hint was refused or dropped on the way.
    EXPECT_EQ(probe().Report()["line"]["points"], hintPoints);
    // A win can only be judged once the round has ended, so running out of time stops the test
    // here.
    ASSERT_TRUE(probe().RunStep(json::parse(R"({"until": "state == END", "max": 600})")));
    EXPECT_TRUE(game().isWin);
}

}  // namespace
