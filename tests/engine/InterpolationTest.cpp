// The easing curves against a table of values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/tween/Interpolation.h"

namespace {

using engine_test::PrintTo;

namespace I = engine::Interpolation;

// The curve name is kept beside the function because a function pointer cannot tell its name in a
// test listing or a failure.
struct Point {
    const char* curve;
    float (*function)(float);
    float t;
    float expected;
};

// The bounce changes from one arc to the next at these points, about 0.364, 0.727 and 0.909.
constexpr float kBreak1 = 1.0f / 2.75f;
constexpr float kBreak2 = 2.0f / 2.75f;
constexpr float kBreak3 = 2.5f / 2.75f;

const Point kPoints[] = {
    {"Linear", I::Linear, 0.0f, 0.0f},
    {"Linear", I::Linear, 0.25f, 0.25f},
    {"Linear", I::Linear, 1.0f, 1.0f},
    {"SineIn", I::SineIn, 0.0f, 0.0f},
    {"SineIn", I::SineIn, 0.5f, 0.2928932f},
    {"SineIn", I::SineIn, 1.0f, 1.0f},
    {"CircularOut", I::CircularOut, 0.0f, 0.0f},
    {"CircularOut", I::CircularOut, 0.5f, 0.8660254f},
    {"CircularOut", I::CircularOut, 1.0f, 1.0f},
    {"CircularInOut", I::CircularInOut, 0.0f, 0.0f},
    {"CircularInOut", I::CircularInOut, 0.25f, 0.0669873f},
    {"CircularInOut", I::CircularInOut, 0.5f, 0.5f},
    {"CircularInOut", I::CircularInOut, 0.75f, 0.9330127f},
    {"CircularInOut", I::CircularInOut, 1.0f, 1.0f},
    // Each arc of the bounce lands on 1 at its break point, from both sides.
    {"BounceOut", I::BounceOut, 0.0f, 0.0f},
    {"BounceOut", I::BounceOut, 0.2f, 0.3025f},
    {"BounceOut", I::BounceOut, std::nextafter(kBreak1, 0.0f), 1.0f},
    {"BounceOut", I::BounceOut, kBreak1, 1.0f},
    {"BounceOut", I::BounceOut, 0.5f, 0.765625f},
    {"BounceOut", I::BounceOut, std::nextafter(kBreak2, 0.0f), 1.0f},
    {"BounceOut", I::BounceOut, kBreak2, 1.0f},
    {"BounceOut", I::BounceOut, 0.8f, 0.94f},
    {"BounceOut", I::BounceOut, std::nextafter(kBreak3, 0.0f), 1.0f},
    {"BounceOut", I::BounceOut, kBreak3, 1.0f},
    {"BounceOut", I::BounceOut, 1.0f, 1.0f},
    {"BounceInOut", I::BounceInOut, 0.0f, 0.0f},
    {"BounceInOut", I::BounceInOut, 0.25f, 0.1171875f},
    {"BounceInOut", I::BounceInOut, 0.5f, 0.5f},
    {"BounceInOut", I::BounceInOut, 0.75f, 0.8828125f},
    {"BounceInOut", I::BounceInOut, 1.0f, 1.0f},
    {"ElasticOut", I::ElasticOut, 0.1f, 1.0f},
    {"ElasticOut", I::ElasticOut, 0.2f, 1.25f},
    {"ElasticOut", I::ElasticOut, 0.4f, 0.9375f},
    {"ElasticInOut", I::ElasticInOut, 0.3f, 0.03125f},
    {"ElasticInOut", I::ElasticInOut, 0.5f, 0.5f},
    {"ElasticInOut", I::ElasticInOut, 0.7f, 0.96875f},
};

class InterpolationTest : public ::testing::TestWithParam<Point> {};

TEST_P(InterpolationTest, EachCurvePassesThroughItsTabledValue) {
    const Point& p = GetParam();
    // The tolerance absorbs float rounding, also beside a break point, where the neighbouring
    // float is not exactly on 1.
    EXPECT_NEAR(p.function(p.t), p.expected, 2e-6f) << p.curve << "(" << p.t << ")";
}

INSTANTIATE_TEST_SUITE_P(Curves, InterpolationTest, ::testing::ValuesIn(kPoints),
                         [](const auto& tested) {
                             // A curve has several points, so the index is added to keep the test
                             // names unique, as GoogleTest demands.
                             return std::string(tested.param.curve) + "_" +
                                    std::to_string(tested.index);
                         });

TEST(InterpolationEndsTest, TheElasticCurvesAreExactlyZeroAndOneAtTheirEnds) {
    for (auto* curve : {I::ElasticOut, I::ElasticInOut}) {
        // Compared exactly, unlike the table: a tween that ends a rounding error away from its
        // goal would not come to rest on it.
        EXPECT_EQ(curve(0.0f), 0.0f);
        EXPECT_EQ(curve(1.0f), 1.0f);
    }
    EXPECT_EQ(I::BounceOut(1.0f), 1.0f);
}

}  // namespace
