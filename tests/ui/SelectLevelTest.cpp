// The level select in the real scene: 13 recycled rows of four level buttons whose looks and
// pressability follow the furthest level reached, opened on that level's row.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/ui/ScrollList.h"
#include "support/GameProbe.h"
#include "ui/Group4Level.h"
#include "ui/SelectLevel.h"

namespace {

using engine_test::PrintTo;

using inkguard::STATE;
using json = nlohmann::json;
using testing_support::GameTest;

// Looks are read from the probe's report, which lists rows in view, so Row, Button and PathOf
// scroll the list as a side effect. A test that checks where the list opened must do so before
// calling them.
class SelectLevelTest : public GameTest {
protected:
    // Starts a fresh game whose furthest level reached is `stage` and opens the level select
    // the way its button does.
    void OpenAt(int stage) {
        Start().Tick();
        // The stage has to be in the profile before the menu opens, because the opening row is
        // taken from it.
        profile().m_Stage = stage;
        probe().RunStep({{"call", "GameControler.ShowSelectLevel"}});
        probe().Tick();
    }
    engine::ScrollList& List() {
        return *game().SelectLevelMenu->GetComponent<inkguard::SelectLevel>()->m_scrollList;
    }
    json Shown() { return probe().Report()["ui"]["selectLevel"]; }
    // The report's row `line` after scrolling it into view.
    json Row(int line) {
        List().ScrollTo(line);
        // The report needs a name here: operator[] returns a reference into it, and before C++23 a
        // range-for over a temporary's member would outlive the temporary.
        const json shown = Shown();
        // The last rows cannot be scrolled to the top, so the row is found by its number and not
        // taken from the front.
        for (const json& row : shown["rows"]) {
            if (row["row"] == line) {
                return row;
            }
        }
        ADD_FAILURE() << "row " << line << " is not shown after scrolling to it";
        // The failure above does not end the test. Indexing this empty object gives null, so
        // Button returns null, while PathOf throws because null is not a string.
        return json::object();
    }
    // Levels count from 1, rows and buttons from 0: level 6 is row 5 / 4 = 1, button 5 % 4 = 1,
    // and level 50 is row 12, button 1.
    json Button(int level) { return Row((level - 1) / 4)["buttons"][(level - 1) % 4]; }
    // The object names count from 1, so level 6 ends in "/Level2". The path names the object that
    // shows the row now; after another scroll the same object may stand for other levels.
    std::string PathOf(int level) {
        return Row((level - 1) / 4)["path"].get<std::string>() + "/Level" +
               std::to_string((level - 1) % 4 + 1);
    }
    int TopRow() { return Shown()["rows"][0]["row"]; }
};

struct LookCase {
    int stage;
    int level;
    const char* status;
    bool pressable;
};

class LevelLooks : public SelectLevelTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LevelLooks, FollowTheFurthestLevelReached) {
    const LookCase& c = GetParam();
    OpenAt(c.stage);
    const json button = Button(c.level);
    // The status is a C string, so it is turned into a std::string to compare the text and not the
    // pointers.
    const bool locked = std::string(c.status) == "locked";
    EXPECT_TRUE(button["shown"]);
    EXPECT_EQ(button["level"], c.level);
    EXPECT_EQ(button["status"], c.status);
    EXPECT_EQ(button["pressable"], c.pressable);
    EXPECT_EQ(button["lock"], locked);
    // A locked button must report a null label, not an empty one; the others show their number as
    // text.
    EXPECT_EQ(button["label"], locked ? json(nullptr) : json(std::to_string(c.level)));
}

// Stages 4 and 5 sit on either side of a row border: level 4 is the last button of row 0 and level
// 5 the first of row 1. Stages 1 and 50 cover both ends of the range.
INSTANTIATE_TEST_SUITE_P(
    Stages, LevelLooks,
    ::testing::Values(LookCase{1, 1, "current", true}, LookCase{1, 2, "locked", false},
                      LookCase{1, 50, "locked", false}, LookCase{4, 3, "passed", true},
                      LookCase{4, 4, "current", true}, LookCase{4, 5, "locked", false},
                      LookCase{5, 4, "passed", true}, LookCase{5, 5, "current", true},
                      LookCase{5, 6, "locked", false}, LookCase{50, 1, "passed", true},
                      LookCase{50, 49, "passed", true}, LookCase{50, 50, "current", true}),
    [](const auto& param) {
        // The names must be unique within the suite and may hold only letters, digits and
        // underscores, as in "Stage4Level3".
        return "Stage" + std::to_string(param.param.stage) + "Level" +
               std::to_string(param.param.level);
    });

TEST_F(SelectLevelTest, EveryButtonOfAFreshProfileButTheFirstIsLocked) {
    OpenAt(1);
    for (int level = 1; level <= 50; ++level) {
        EXPECT_EQ(Button(level)["pressable"], level == 1) << "level " << level;
    }
}

struct OpeningCase {
    int stage;
    int topRow;
};

class OpeningRow : public SelectLevelTest, public ::testing::WithParamInterface<OpeningCase> {};

// For a stage within the levels the row is (stage - 1) / 4, so stage 9 opens on 2 and stage 25 on
// 6, unless the end of the list stops it first.
TEST_P(OpeningRow, IsTheRowOfTheFurthestLevelReached) {
    OpenAt(GetParam().stage);
    EXPECT_TRUE(Shown()["shown"]);
    EXPECT_EQ(TopRow(), GetParam().topRow);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Events("error").empty()) << Events("error").front();
}

// Rows past the seventh cannot come to the top: the list stops at its end. A profile outside
// the levels (a damaged save) opens on the nearest row that exists.
INSTANTIATE_TEST_SUITE_P(Stages, OpeningRow,
                         ::testing::Values(OpeningCase{1, 0}, OpeningCase{4, 0}, OpeningCase{5, 1},
                                           OpeningCase{9, 2}, OpeningCase{25, 6}, OpeningCase{0, 0},
                                           OpeningCase{999, 7}),
                         [](const auto& param) {
                             return "Stage" + std::to_string(param.param.stage);
                         });

TEST_F(SelectLevelTest, AtTheLastLevelTheListOpensAtItsEndWithTheLastRowShown) {
    OpenAt(50);
    const json rows = Shown()["rows"];
    EXPECT_EQ(rows.back()["row"], 12);
    EXPECT_GT(List().scrollOffset(), 0.0f);
}

TEST_F(SelectLevelTest, TheLastRowShowsLevelsFortyNineAndFiftyOnly) {
    OpenAt(50);
    // 50 levels at four to a row make 12 full rows and one of two, whose last buttons would be
    // levels 51 and 52.
    EXPECT_EQ(List().count, 13);
    const json buttons = Row(12)["buttons"];
    EXPECT_EQ(buttons[0]["level"], 49);
    EXPECT_EQ(buttons[1]["level"], 50);
    EXPECT_TRUE(buttons[0]["shown"]);
    EXPECT_TRUE(buttons[1]["shown"]);
    EXPECT_FALSE(buttons[2]["shown"]);
    EXPECT_FALSE(buttons[3]["shown"]);
}

// Row 12 is the one that hides two of its buttons, so an object that moves from it to a full row
// would give away a button left hidden, along with a stale number or look.
TEST_F(SelectLevelTest, ARecycledRowKeepsNothingOfTheLevelsItShowedBefore) {
    OpenAt(18);
    List().ScrollTo(12);
    inkguard::Group4Level* last = nullptr;
    for (const auto& child : List().sceneObject().children()) {
        auto* group = child->GetComponent<inkguard::Group4Level>();
        if (group && child->activeSelf() && group->line() == 12) {
            last = group;
        }
    }
    ASSERT_NE(last, nullptr);
    // Every row that comes back into view is bound again; the object of row 12 is among them.
    List().ScrollTo(0);
    // If the object were not in use again for another row, the checks below would prove nothing,
    // so the test stops here.
    ASSERT_TRUE(last->sceneObject().activeSelf());
    ASSERT_LT(last->line(), 12);
    json row;
    const json shown = Shown();
    for (const json& candidate : shown["rows"]) {
        if (candidate["row"] == last->line()) {
            row = candidate;
        }
    }
    ASSERT_FALSE(row.is_null());
    for (int j = 0; j < 4; ++j) {
        const json& button = row["buttons"][j];
        const int level = 4 * last->line() + j + 1;
        const char* status = level < 18 ? "passed" : level == 18 ? "current" : "locked";
        EXPECT_TRUE(button["shown"]) << "level " << level;
        EXPECT_EQ(button["level"], level);
        EXPECT_EQ(button["status"], status) << "level " << level;
        EXPECT_EQ(button["pressable"], level <= 18) << "level " << level;
    }
}

TEST_F(SelectLevelTest, ReopeningAfterProgressShowsTheNewLooks) {
    OpenAt(2);
    probe().RunStep({{"tap", "Canvas/SelectLevelMenu/Back"}});
    // The stage changes while the menu is closed and the game is not restarted, so the new looks
    // can come only from opening it again.
    profile().m_Stage = 3;
    probe().RunStep({{"call", "GameControler.ShowSelectLevel"}});
    EXPECT_EQ(Button(2)["status"], "passed");
    EXPECT_EQ(Button(3)["status"], "current");
    EXPECT_EQ(Button(3)["pressable"], true);
}

struct PressCase {
    int stage;
    int level;
    bool plays;
};

class PressingALevel : public SelectLevelTest, public ::testing::WithParamInterface<PressCase> {};

// The pacing counter would show an interstitial on the next restart of level 4 or higher.
TEST_P(PressingALevel, PlaysAnOpenedLevelAtOnceWithoutAnInterstitial) {
    const PressCase& c = GetParam();
    OpenAt(c.stage);
    game().CountShowAds = 2;
    const int clicksBefore = CountSfx("common_button");
    // PathOf scrolls the level's row into view while the step is being built, so the button is on
    // screen by the time the tap runs.
    probe().RunStep({{"tap", PathOf(c.level)}});
    EXPECT_TRUE(Events("interstitial").empty());
    EXPECT_EQ(CountSfx("common_button") - clicksBefore, c.plays ? 1 : 0);
    // After a refused press the level stays at 1, where the fresh game began, and no click is
    // heard.
    EXPECT_EQ(game().currentLevel, c.plays ? c.level : 1);
    EXPECT_EQ(game().SelectLevelMenu->activeSelf(), !c.plays);
    EXPECT_EQ(game().IngameMenu->activeSelf(), c.plays);
    EXPECT_EQ(game().GameplayObject->activeSelf(), c.plays);
    EXPECT_EQ(probe().Report()["ui"]["selectLevel"]["shown"], !c.plays);
    if (c.plays) {
        const auto& stages = game().GameplayObject->children();
        EXPECT_EQ(stages.back()->name, "Stage" + std::to_string(c.level));
        EXPECT_EQ(game().m_state, STATE::WAITINGDRAW);
        EXPECT_EQ(game().CountShowAds, 2);
    }
}

// Covered are the furthest level, one passed earlier, the very last, and the first locked level
// just past the furthest.
INSTANTIATE_TEST_SUITE_P(Levels, PressingALevel,
                         ::testing::Values(PressCase{10, 10, true}, PressCase{10, 6, true},
                                           PressCase{50, 50, true}, PressCase{10, 11, false},
                                           PressCase{1, 2, false}),
                         [](const auto& param) {
                             return "Stage" + std::to_string(param.param.stage) + "Level" +
                                    std::to_string(param.param.level);
                         });

TEST_F(SelectLevelTest, ALockedLevelCalledFromCodeIsRefusedWithAWarning) {
    OpenAt(3);
    const int row = (7 - 1) / 4;
    Row(row);
    // Calling the handler directly goes round the button's pressable state, so the refusal has to
    // come from the handler itself.
    probe().RunStep({{"call", "LevelUI.OnBtnClick"}, {"target", PathOf(7)}});
    EXPECT_EQ(game().currentLevel, 1);
    EXPECT_TRUE(game().SelectLevelMenu->activeSelf());
    bool warned = false;
    const json events = probe().events();
    for (const json& event : events) {
        // The whole event is searched as text, so the warning is found whichever field holds it.
        warned |= event.dump().find("level 7 is locked") != std::string::npos;
    }
    EXPECT_TRUE(warned);
}

TEST_F(SelectLevelTest, AButtonWithoutItsThreeLooksKeepsItsImageAndStillLocks) {
    OpenAt(1);
    auto& row =
        *game().SelectLevelMenu->Find("Panel/List/Row0")->GetComponent<inkguard::Group4Level>();
    // One look is left where three are expected. Level 2 is locked at stage 1, so binding the row
    // again asks for a look that is no longer there; the lock must still be applied and an error
    // reported.
    row.m_levelUI_2->Btn_Status.resize(1);
    const std::size_t errorsBefore = Events("error").size();
    row.SetupLevel(0);
    const json button = Button(2);
    EXPECT_EQ(button["look"], "LevelClosed");
    EXPECT_EQ(button["pressable"], false);
    EXPECT_EQ(button["lock"], true);
    EXPECT_GT(Events("error").size(), errorsBefore);
}

TEST_F(SelectLevelTest, TheBackControlReturnsToTheMainMenuWithTheStageShown) {
    OpenAt(5);
    EXPECT_FALSE(game().GameplayObject->activeSelf());
    probe().RunStep({{"tap", "Canvas/SelectLevelMenu/Back"}});
    EXPECT_FALSE(game().SelectLevelMenu->activeSelf());
    EXPECT_TRUE(game().MainMenu->activeSelf());
    EXPECT_TRUE(game().GameplayObject->activeSelf());
    EXPECT_FALSE(Shown()["shown"]);
}

}  // namespace
