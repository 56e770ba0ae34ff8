// Sampling keyed values: linear, stepped and smooth spans, the ends, and instant jumps.
#include <gtest/gtest.h>

#include "anim/AnimFixture.h"

#include "engine/anim/Keyframes.h"

namespace {

using engine::Curve;
using engine::Keyframes;

struct SampleCase {
    const char* name;
    float time;
    float expected;
};

// 0 --linear--> 10 --stepped--> 30 --smooth--> 40, then a jump to 50 at the same time.
Keyframes<1> Track() {
    // A key's curve shapes the span from that key to the next, so the key at 1 s holds 10 until 2
    // s, and the last key's curve has no span to act on. The two keys at 3 s make a span of no
    // length, which must jump without dividing by zero.
    Keyframes<1> k;
    k.keys = {{0.0f, {0.0f}, Curve::Linear},
              {1.0f, {10.0f}, Curve::Stepped},
              {2.0f, {30.0f}, Curve::Smooth},
              {3.0f, {40.0f}, Curve::Linear},
              {3.0f, {50.0f}, Curve::Linear}};
    return k;
}

class KeyframeSampling : public testing::TestWithParam<SampleCase> {};

// The smooth cases follow t * t * (3 - 2t). At 2.25 s t is 0.25, which gives 0.15625 of the way
// from 30 to 40, so 31.5625; at 2.75 s it gives 0.84375, so 38.4375.
TEST_P(KeyframeSampling, GivesTheValueOfItsSpan) {
    EXPECT_NEAR(Track().Sample(GetParam().time)[0], GetParam().expected, 1e-4f);
}

// A time exactly on a key gives that key's value, and where two keys share a time the later one
// wins.
INSTANTIATE_TEST_SUITE_P(Spans, KeyframeSampling,
                         testing::Values(SampleCase{"BeforeTheFirstKeyHoldsIt", -1.0f, 0.0f},
                                         SampleCase{"OnTheFirstKey", 0.0f, 0.0f},
                                         SampleCase{"LinearHalfway", 0.5f, 5.0f},
                                         SampleCase{"LinearQuarter", 0.25f, 2.5f},
                                         SampleCase{"OnAKeyGivesItsValue", 1.0f, 10.0f},
                                         SampleCase{"SteppedHoldsUntilTheNextKey", 1.99f, 10.0f},
                                         SampleCase{"SteppedReachesTheNextKeyOnTime", 2.0f, 30.0f},
                                         SampleCase{"SmoothEasesIn", 2.25f, 31.5625f},
                                         SampleCase{"SmoothIsHalfwayAtHalfTime", 2.5f, 35.0f},
                                         SampleCase{"SmoothEasesOut", 2.75f, 38.4375f},
                                         SampleCase{"KeysAtTheSameTimeJump", 3.0f, 50.0f},
                                         SampleCase{"AfterTheLastKeyHoldsIt", 9.0f, 50.0f}),
                         anim_test::CaseName());

// 0.5 s is a quarter of the 2 s span: 0 + 4 / 4 = 1 and 10 - 20 / 4 = 5, so each value moves by
// its own difference.
TEST(Keyframes, EverySpanInterpolatesEveryValue) {
    Keyframes<2> k;
    k.keys = {{0.0f, {0.0f, 10.0f}, Curve::Linear}, {2.0f, {4.0f, -10.0f}, Curve::Linear}};
    const auto v = k.Sample(0.5f);
    EXPECT_FLOAT_EQ(v[0], 1.0f);
    EXPECT_FLOAT_EQ(v[1], 5.0f);
}

// An empty track is valid input and gives zeros, so callers need not check for keys first.
TEST(Keyframes, NoKeysSampleAsZeroAndEndAtZero) {
    const Keyframes<1> none;
    EXPECT_EQ(none.Sample(1.0f)[0], 0.0f);
    EXPECT_EQ(none.EndTime(), 0.0f);
}

}  // namespace
