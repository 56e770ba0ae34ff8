// The stage's judgement of a round: the 3.5 s win, the quick loss, interruptions and the hint.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/CompositeCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "game/Character.h"
#include "game/Stage.h"
#include "support/GameProbe.h"

namespace {

using inkguard::STATE;
using testing_support::GameTest;

// The waits below are seconds times this, less a margin of ten ticks where a test looks just
// before a deadline.
constexpr int kTicksPerSecond = 60;

// A level loaded from a fresh start. On level 1 the rock falls onto the hero once the line is
// released; `DrawShelter` arms drawing and draws the hint's arch over the hero, which keeps it
// alive.
class StageTest : public GameTest {
protected:
    void StartAt(int level) {
        inkguard::ProbeOptions options;
        options.level = level;
        Start(options).Tick(2);
    }
    // The tap must come first, as it arms drawing. The stroke rises at x = -1.5 from y = -5.85 to
    // -3.3, crosses to x = 1.5 and comes down again. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void DrawShelter() {
        probe().RunStep({{"tap", "Canvas/DrawArea"}});
        probe().RunStep({{"stroke",
                          {{-1.5, -5.85},
                           {-1.5, -4.5},
                           {-1.5, -3.3},
                           {-0.5, -3.3},
                           {0.5, -3.3},
                           {1.5, -3.3},
                           {1.5, -4.5},
                           {1.5, -5.85}}}});
        ASSERT_EQ(game().m_state.get(), STATE::FALLING);
    }
    bool Until(const std::string& condition, int maxTicks) {
        return probe().RunStep({{"until", condition}, {"max", maxTicks}});
    }

    // Takes the last child of GameplayObject, so a level must have been started first; with no
    // children the index would be out of range.
    engine::SceneObject& stageObject() {
        return *game().GameplayObject->Child(game().GameplayObject->children().size() - 1);
    }
    inkguard::Stage& stage() { return *stageObject().GetComponent<inkguard::Stage>(); }
    inkguard::Character& hero() {
        return *stageObject().GetComponentInChildren<inkguard::Character>();
    }
};

TEST_F(StageTest, AHeroStillIdleAfterThreeAndAHalfSecondsWins) {
    StartAt(1);
    DrawShelter();
    // 60 * 3.5 - 10 = 200 ticks, ten short of the 210 the win needs. The Until below allows 20
    // more, so a win is accepted only from just before to just after its time.
    probe().Tick(kTicksPerSecond * 3.5 - 10);
    EXPECT_EQ(game().m_state.get(), STATE::FALLING) << "judged too early";
    ASSERT_TRUE(Until("state == NONE", 20));
    EXPECT_TRUE(game().isWin);
    // rfind with position 0 can match only at the start, so this asks whether the name begins with
    // "win/".
    EXPECT_EQ(hero().CurrentAnimation().rfind("win/", 0), 0u) << hero().CurrentAnimation();
    // A winner is frozen: the static body no longer falls, and the trigger collider lets things
    // pass through instead of pushing.
    EXPECT_EQ(hero().sceneObject().GetComponent<engine::PhysicsBody>()->bodyType(),
              engine::BodyType::Static);
    EXPECT_TRUE(hero().sceneObject().GetComponent<engine::CompositeCollider>()->isTrigger());
    EXPECT_EQ(CountSfx("level_complete"), 1);

    // 80 of the 90 ticks between the win and the end of the round; the result is already in, but
    // END must not have come yet.
    probe().Tick(kTicksPerSecond * 1.5 - 10);
    EXPECT_EQ(game().m_state.get(), STATE::NONE);
    EXPECT_TRUE(Until("state == END", 20));
    EXPECT_TRUE(game().isWin);
}

TEST_F(StageTest, ADeathIsJudgedWithinTwoTicksAndEndsTheRoundThreeSecondsLater) {
    StartAt(1);
    DrawShelter();
    probe().Tick(kTicksPerSecond);
    // The death is staged through the animation alone. A "lose/" animation is enough for the stage
    // to count the hero as lost, so no hazard has to hit.
    hero().ChangeAnim("lose/die_1", false);
    probe().Tick(2);
    EXPECT_EQ(game().m_state.get(), STATE::NONE);
    EXPECT_FALSE(game().isWin);
    EXPECT_EQ(CountSfx("pen_fail"), 1);

    probe().Tick(kTicksPerSecond * 3 - 10);
    EXPECT_EQ(game().m_state.get(), STATE::NONE);
    EXPECT_TRUE(Until("state == END", 20));
    EXPECT_FALSE(game().isWin);
    EXPECT_EQ(CountSfx("level_complete"), 0);
}

TEST_F(StageTest, AnInterruptionRestartsTheWaitForTheWin) {
    StartAt(1);
    DrawShelter();
    // 180 ticks, one tick in NONE, then 180 again: each stretch is under the 210 needed, but
    // together they are well over. A wait that was not reset would have won before the check
    // below.
    probe().Tick(kTicksPerSecond * 3);
    game().m_state = STATE::NONE;
    // The state is held for a whole tick so that the interruption is seen before FALLING returns.
    probe().Tick();
    game().m_state = STATE::FALLING;
    probe().Tick(kTicksPerSecond * 3);
    EXPECT_EQ(game().m_state.get(), STATE::FALLING)
        << "the wait starts again after the interruption";
    EXPECT_FALSE(game().isWin);
    // Adds up to 60 ticks to the second stretch of 180, which takes it past 210.
    EXPECT_TRUE(Until("state == NONE", kTicksPerSecond));
    EXPECT_TRUE(game().isWin);
}

TEST_F(StageTest, AFreeHintShowsFromTheStart) {
    StartAt(1);
    ASSERT_TRUE(stage().hint);
    EXPECT_TRUE(stage().hint->activeSelf());
}

TEST_F(StageTest, AHintShowsOnTheTickAfterItIsAllowed) {
    StartAt(3);
    ASSERT_TRUE(stage().hint);
    EXPECT_FALSE(stage().hint->activeSelf()) << "level 3 has no free hint";
    game().isShowHint = true;
    // Setting the flag shows nothing by itself; the hint changes on the next tick.
    EXPECT_FALSE(stage().hint->activeSelf());
    probe().Tick();
    EXPECT_TRUE(stage().hint->activeSelf());
}

}  // namespace
