// The launch toward an aim point: the textbook arc, mirrored aims, and the angles and aim points
// for which there is no arc.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include <glm/geometric.hpp>

#include "game/hazards/Ballistic.h"

namespace {

using inkguard::SolveBallistic;

constexpr float kG = 9.81f;
// Scales the launch speed, not the distance. On level ground the range grows with the square of
// the speed, so 1.5 carries the ball 2.25 times as far as the aim point.
constexpr float kFactor = 1.5f;

TEST(BallisticTest, ALevelAimAtFortyFiveDegreesLeavesAtFortyFiveWithTheTextbookSpeedScaled) {
    for (float distance : {2.0f, 6.0f, 11.0f}) {
        SCOPED_TRACE(distance);
        // The start is away from the origin, so a solver that used the aim's position instead of
        // its offset from the start would fail.
        const auto solution =
            SolveBallistic({1.0f, -3.0f}, {1.0f + distance, -3.0f}, 45.0f, kG, kFactor);
        ASSERT_TRUE(solution.velocity) << solution.fault;
        const glm::vec2 v = *solution.velocity;
        EXPECT_NEAR(v.x, v.y, 1e-4f);
        // Level range is v² * sin(2 * angle) / g, and the sine is 1 at 45 degrees, so v =
        // sqrt(distance * g). For 6 that is sqrt(58.86) = 7.67, and 11.51 after the factor.
        EXPECT_NEAR(glm::length(v), std::sqrt(distance * kG) * kFactor, 1e-3f);
    }
}

TEST(BallisticTest, AnAimToTheLeftIsTheMirrorImageOfTheSameAimToTheRight) {
    // The same 35 degrees serves both sides: the angle is measured up from the horizontal, and the
    // side comes from the aim point alone.
    const auto right = SolveBallistic({0.0f, 0.0f}, {5.0f, -1.5f}, 35.0f, kG, kFactor);
    const auto left = SolveBallistic({0.0f, 0.0f}, {-5.0f, -1.5f}, 35.0f, kG, kFactor);
    ASSERT_TRUE(right.velocity && left.velocity);
    EXPECT_LT(left.velocity->x, 0.0f);
    EXPECT_FLOAT_EQ(left.velocity->x, -right.velocity->x);
    EXPECT_FLOAT_EQ(left.velocity->y, right.velocity->y);
}

TEST(BallisticTest, WithoutTheFactorTheBallLandsOnALevelAimPoint) {
    const glm::vec2 from{0.0f, 0.0f};
    const glm::vec2 aim{6.0f, 0.0f};
    const auto solution = SolveBallistic(from, aim, 50.0f, kG, 1.0f);
    ASSERT_TRUE(solution.velocity);
    const glm::vec2 v = *solution.velocity;
    // The time at which the ball is above or at the aim's x; the next line works out its height
    // then. Here the speed is about 7.73, v.x about 4.97 and t about 1.21 s. The factor must be 1,
    // or the ball would overshoot.
    const float t = (aim.x - from.x) / v.x;
    EXPECT_NEAR(from.y + v.y * t - 0.5f * kG * t * t, aim.y, 1e-3f);
}

// Launches with no arc: the velocity is refused with a reason, never NaN or infinite.
struct NoArcCase {
    const char* name;
    // Relative to the launch point, which the test puts at the origin.
    glm::vec2 aim;
    float angle;

    friend void PrintTo(const NoArcCase& row, std::ostream* out) { *out << row.name; }
};

class NoArcTable : public ::testing::TestWithParam<NoArcCase> {};

TEST_P(NoArcTable, IsRefusedWithAReason) {
    const NoArcCase& row = GetParam();
    const auto solution = SolveBallistic({0.0f, 0.0f}, row.aim, row.angle, kG, kFactor);
    // The message reads the velocity, which is empty when the check passes. That works because
    // gtest evaluates the streamed values only on failure, when there is a velocity to print.
    EXPECT_FALSE(solution.velocity) << solution.velocity->x << ", " << solution.velocity->y;
    EXPECT_FALSE(solution.fault.empty());
}

// The first four rows aim at level ground, where v² = distance * g / sin(2 * angle). The sine is
// zero at 0 and 90 degrees and negative at -20 and 120, so no real speed exists. OnTheCannon and
// StraightAbove leave no horizontal distance to cover.
INSTANTIATE_TEST_SUITE_P(
    Cannon, NoArcTable,
    ::testing::Values(NoArcCase{"FlatAngle", {5.0f, 0.0f}, 0.0f},
                      NoArcCase{"StraightUp", {5.0f, 0.0f}, 90.0f},
                      NoArcCase{"NegativeAngle", {5.0f, 0.0f}, -20.0f},
                      NoArcCase{"BackwardAngle", {5.0f, 0.0f}, 120.0f},
                      NoArcCase{"NaNAngle", {5.0f, 0.0f}, std::numeric_limits<float>::quiet_NaN()},
                      NoArcCase{"OnTheCannon", {0.0f, 0.0f}, 45.0f},
                      NoArcCase{"StraightAbove", {0.0f, 4.0f}, 45.0f},
                      NoArcCase{"OnTheLaunchLineBelow", {3.0f, -3.0f}, 45.0f},
                      NoArcCase{"SteeplyBelow", {2.0f, -6.0f}, 45.0f}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
