// The cannon on its stage: the shot's timing, one shot per stage, the refused aim, the ball's
// blast and what it ignores.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "game/hazards/Cannon.h"
#include "game/hazards/CannonBall.h"
#include "hazards/HazardStage.h"

namespace {

using inkguard::STATE;
using testing_support::HazardStage;

// Runs the cannon's stage tick by tick and judges each shot from the probe's event log, the
// components' own state and the captured warnings. The fixture loads the stage before a test body
// starts. Release() then lets the round fall, and further ticks take the cannon through FIRING to
// SPENT while its ball goes from inactive to active. The two tables reuse that path, one with
// launch angles that must be refused and one with things for the flying ball to touch. Whatever a
// shot depends on, such as the angle or the aim point, has to be set before the release.
constexpr int kCannonLevel = 6;

class CannonTest : public HazardStage {
protected:
    void SetUp() override { StartAt(kCannonLevel); }
    inkguard::Cannon& cannon() { return Find<inkguard::Cannon>(); }
    // The pointer is dereferenced without a check, so the stage must be loaded and the cannon must
    // already hold its ball. Looking it up on every call also keeps the tests right after
    // LoadStage().
    engine::PhysicsBody& ball() { return *cannon().cannonballInstance; }
    inkguard::CannonBall& ballBehaviour() {
        return *ball().sceneObject().GetComponent<inkguard::CannonBall>();
    }
    // Returns the tick of the first matching event in log order, or -1 when there is none. An
    // empty value matches any event of the kind; an event without a value field counts as having
    // an empty one, so it does not match a named value.
    long long FirstTick(const std::string& kind, const std::string& value = "") {
        for (const auto& event : Events(kind)) {
            if (value.empty() || event.value("value", "") == value) {
                return event["tick"].get<long long>();
            }
        }
        return -1;
    }
};

TEST_F(CannonTest, BoomsHalfASecondAfterItSeesTheReleaseAndLaunchesATenthLater) {
    Release();
    // The shot comes 31 ticks after the release and the launch 6 later, 37 in all, so 60 ticks
    // leave room for an unwanted second shot to be counted.
    probe().Tick(60);
    const long long released = FirstTick("state", "FALLING");
    const long long shot = FirstTick("shot");
    const long long launched = FirstTick("spawn");
    // The cannon sees the falling round on the tick after the release, then waits 30 ticks.
    EXPECT_EQ(shot - released, 31);
    // Six ticks at 60 a second are the tenth of a second between the boom and the ball.
    EXPECT_EQ(launched - shot, 6);
    EXPECT_EQ(CountSfx("Cannon"), 1);
    EXPECT_EQ(cannon().body->CurrentName(0), "fire");
    EXPECT_TRUE(ball().sceneObject().activeSelf());
    EXPECT_EQ(cannon().HazardState(), "SPENT");
}

TEST_F(CannonTest, TheBallWaitsInactiveUntilTheLaunchAndNeverBeforeTheRound) {
    probe().Tick(60);
    EXPECT_FALSE(ball().sceneObject().activeSelf());
    EXPECT_EQ(ballBehaviour().HazardState(), "WAITING");
    Release();
    // Twenty ticks end inside the 30-tick wait, so the cannon is already FIRING while the ball is
    // still at home.
    probe().Tick(20);
    EXPECT_FALSE(ball().sceneObject().activeSelf());
    EXPECT_EQ(cannon().HazardState(), "FIRING");
}

TEST_F(CannonTest, FiresOnceEvenWhenTheRoundFallsAgain) {
    Release();
    // Forty ticks are past the 37 of a complete shot, so the first one is over before the round
    // state changes.
    probe().Tick(40);
    game().m_state = STATE::NONE;
    // This tick lets the cannon see the round outside FALLING. Without it the two assignments
    // would cancel out and no second fall would be tested.
    probe().Tick();
    game().m_state = STATE::FALLING;
    probe().Tick(60);
    EXPECT_EQ(CountSfx("Cannon"), 1);
    EXPECT_EQ(CountEvents("spawn", "Cannon"), 1);
}

TEST_F(CannonTest, TheBallIsABulletWithItsTuningValues) {
    game().CanonMass = 44.0f;
    game().CanonRotationDrag = 0.7f;
    game().m_Gravity = 2.0f;
    // The values go in before the stage loads again, so the ball read back below has been set up
    // with them.
    game().LoadStage();
    probe().Tick();
    EXPECT_TRUE(ball().isBullet());
    EXPECT_FLOAT_EQ(ball().mass(), 44.0f);
    EXPECT_FLOAT_EQ(ball().angularDrag(), 0.7f);
    EXPECT_FLOAT_EQ(ball().gravityScale(), 2.0f);
}

TEST_F(CannonTest, DepthPlaysNoPartInTheAim) {
    const glm::vec3 aim = cannon().pointDestinationBullet->transform().position();
    const auto flat = cannon().BallisticVelocity(aim, 45.0f);
    const auto deep = cannon().BallisticVelocity(aim + glm::vec3(0.0f, 0.0f, 7.0f), 45.0f);
    ASSERT_TRUE(flat && deep);
    // Exact equality is fair here: if z takes no part, both calls compute with the same numbers.
    EXPECT_EQ(*flat, *deep);
    EXPECT_LT(flat->x, 0.0f) << "the stage's cannon faces left";
}

// Angles for which the formula has no result: the cannon warns, naming itself, and the ball
// stays home rather than leaving with a NaN velocity.
class RefusedAngleTable : public CannonTest, public ::testing::WithParamInterface<float> {};

TEST_P(RefusedAngleTable, WarnsNamingTheCannonAndDoesNotLaunch) {
    // Set before the release, because the angle has to be in place when the cannon works out its
    // shot.
    cannon().angle = GetParam();
    engine::LogCapture log;
    Release();
    probe().Tick(60);
    EXPECT_TRUE(log.Contains("Cannon on 'Cannon' does not fire", engine::LogLevel::Warning));
    EXPECT_FALSE(ball().sceneObject().activeSelf());
    // The event log would show a launch even if the ball had been switched off again by now.
    EXPECT_EQ(CountEvents("spawn", "Cannon"), 0);
    const glm::vec2 v = ball().velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

// Both ends of the quarter turn and one angle below it; the aim test above uses 45 degrees as an
// angle that does give a result.
INSTANTIATE_TEST_SUITE_P(Cannon, RefusedAngleTable, ::testing::Values(0.0f, 90.0f, -15.0f));

TEST_F(CannonTest, AnAimPointOnTheCannonIsRefusedToo) {
    // With the aim point on the cannon, the distance is zero both across and up, so there is no
    // arc to compute even though the angle is left as the stage sets it.
    cannon().pointDestinationBullet->transform().SetPosition(cannon().transform().position());
    engine::LogCapture log;
    Release();
    probe().Tick(60);
    EXPECT_TRUE(log.Contains("Cannon on 'Cannon' does not fire", engine::LogLevel::Warning));
    EXPECT_FALSE(ball().sceneObject().activeSelf());
}

// What the flying ball touches, in which round state, and whether it blows up.
struct BallTouchCase {
    const char* name;
    const char* tag;
    STATE state;
    bool explodes;

    // GoogleTest finds this through the argument's type and prints the row's name instead of its
    // raw bytes.
    friend void PrintTo(const BallTouchCase& row, std::ostream* out) { *out << row.name; }
};

class BallTouchTable : public CannonTest, public ::testing::WithParamInterface<BallTouchCase> {};

TEST_P(BallTouchTable, GivesWayToItsBlastOnlyOnTheHeroOrAnEnemyWhileTheRoundFalls) {
    const BallTouchCase& row = GetParam();
    Release();
    // Launch comes 37 ticks after the release, so at 45 the ball is in flight. The assertion below
    // matters for the exploding rows: a ball that had not left would be inactive too and would
    // look as if it had blown up.
    probe().Tick(45);
    ASSERT_TRUE(ball().sceneObject().activeSelf());
    const glm::vec3 at = ball().transform().position();
    // Changed only after the launch, so the row with the round over still has a flying ball to
    // touch.
    game().m_state = row.state;
    Touch(ballBehaviour(), row.tag);
    EXPECT_EQ(ball().sceneObject().activeSelf(), !row.explodes);
    EXPECT_EQ(ballBehaviour().exp->activeSelf(), row.explodes);
    EXPECT_EQ(CountEvents("explosion", "CannonBall"), row.explodes ? 1 : 0);
    if (row.explodes) {
        EXPECT_EQ(ballBehaviour().exp->transform().position(), at);
    }
}

// The first and last rows share the Player tag and differ only in the round state, which shows
// that the state alone can hold back the blast.
INSTANTIATE_TEST_SUITE_P(
    Ball, BallTouchTable,
    ::testing::Values(BallTouchCase{"Player", "Player", STATE::FALLING, true},
                      BallTouchCase{"Enemy", "Enemy", STATE::FALLING, true},
                      BallTouchCase{"Line", "ObjectDraw", STATE::FALLING, false},
                      BallTouchCase{"Wall", "Wall", STATE::FALLING, false},
                      BallTouchCase{"PlayerAfterTheRound", "Player", STATE::NONE, false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
