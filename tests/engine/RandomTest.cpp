// The random source: repeatable when seeded, and scriptable for tests of the game's draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

using engine::RandomSource;

// The integer overload excludes its upper bound, so the draws run from 0 to 999. The source is
// taken by reference so that its sequence advances for the caller.
std::vector<int> Draws(RandomSource& source, int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(source.Range(0, 1000));
    }
    return draws;
}

RandomSource Seeded(std::uint64_t seed) {
    RandomSource source;
    source.Seed(seed);
    return source;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    RandomSource first = Seeded(42);
    RandomSource second = Seeded(42);
    EXPECT_EQ(Draws(first, 50), Draws(second, 50));
}

TEST(RandomTest, ReseedingStartsTheSequenceOver) {
    RandomSource source = Seeded(7);
    const std::vector<int> firstRun = Draws(source, 50);
    // Fifty draws have moved the sequence on by now, so seeding again must discard that position.
    source.Seed(7);
    EXPECT_EQ(Draws(source, 50), firstRun);
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
    RandomSource first = Seeded(1);
    RandomSource second = Seeded(2);
    EXPECT_NE(Draws(first, 50), Draws(second, 50));
}

TEST(RandomTest, FloatDrawsRepeatWithTheSeedToo) {
    RandomSource first = Seeded(9);
    RandomSource second = Seeded(9);
    std::vector<float> a;
    std::vector<float> b;
    for (int i = 0; i < 20; ++i) {
        // Float arguments select the float overload, which is separate from the integer one used
        // by Draws.
        a.push_back(first.Range(-1.0f, 1.0f));
        b.push_back(second.Range(-1.0f, 1.0f));
    }
    EXPECT_EQ(a, b);
}

// The draws come from the generator's bits by the engine's own arithmetic, so these hold for
// libstdc++ and libc++ alike: a seed replays a level the same on the desktop and in the browser.
TEST(RandomTest, ASeedDrawsTheSameNumbersOnEveryBuild) {
    RandomSource integers = Seeded(42);
    EXPECT_EQ(Draws(integers, 6), (std::vector<int>{406, 824, 450, 662, 381, 428}));
    // A fresh source, because the integer draws above have already advanced the first one.
    RandomSource floats = Seeded(42);
    std::vector<float> unit;
    for (int i = 0; i < 4; ++i) {
        unit.push_back(floats.Range(0.0f, 1.0f));
    }
    EXPECT_EQ(unit, (std::vector<float>{0.755155504f, 0.639031351f, 0.752145171f, 0.136272669f}));
}

TEST(RandomTest, IntegerDrawsStayInsideRangesOfEverySize) {
    // {0, 1} and {3, 4} hold a single value each. The last two are wider than an int can count:
    // from -1 to INT32_MAX is 2^31 values, one more than INT32_MAX, so computing the width in int
    // would overflow.
    for (const auto& [min, maxExclusive] :
         {std::pair{0, 1}, std::pair{-5, 5}, std::pair{3, 4}, std::pair{INT32_MIN, INT32_MAX},
          std::pair{-1, INT32_MAX}}) {
        SCOPED_TRACE(testing::Message() << min << ", " << maxExclusive);
        RandomSource source = Seeded(3);
        for (int i = 0; i < 200; ++i) {
            const int draw = source.Range(min, maxExclusive);
            ASSERT_GE(draw, min);
            ASSERT_LT(draw, maxExclusive);
        }
    }
}

// The second Script call appends to the queue, giving 3, 1, 4, 1. Scripted draws use up nothing
// from the generator, so draws five to seven equal the first three of an unscripted source with
// the same seed.
TEST(RandomTest, ScriptedDrawsComeFirstInOrderThenTheSeededSequenceGoesOn) {
    RandomSource scripted = Seeded(42);
    RandomSource plain = Seeded(42);
    scripted.Script({3, 1, 4});
    scripted.Script(1);
    std::vector<int> expected{3, 1, 4, 1};
    for (int draw : Draws(plain, 3)) {
        expected.push_back(draw);
    }
    EXPECT_EQ(Draws(scripted, 7), expected);
}

TEST(RandomTest, FloatDrawsLeaveScriptedIntegerDrawsQueued) {
    RandomSource source = Seeded(5);
    source.Script(7);
    // Integer and float scripts are separate queues; this draw must not take the 7.
    source.Range(0.0f, 1.0f);
    EXPECT_EQ(source.Range(0, 10), 7);
}

TEST(RandomTest, ScriptedFloatsComeFirstIncludingBothEndsAndLeaveIntegerDrawsAlone) {
    RandomSource source = Seeded(5);
    source.Script(7);
    // Unlike the integer range, the float range accepts its upper end, so 2.0 passes unchanged.
    // The 9.0 is clamped to 2.0 with a warning, and the capture starts just before that draw so
    // that only its warning is counted.
    source.ScriptFloats({-2.0f, 2.0f, 0.25f, 9.0f});
    EXPECT_EQ(source.Range(-2.0f, 2.0f), -2.0f);
    EXPECT_EQ(source.Range(-2.0f, 2.0f), 2.0f);
    EXPECT_EQ(source.Range(-2.0f, 2.0f), 0.25f);
    engine::LogCapture log;
    EXPECT_EQ(source.Range(-2.0f, 2.0f), 2.0f) << "an out-of-range float is clamped";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(source.ScriptedFloatsLeft(), 0u);
    EXPECT_EQ(source.Range(0, 10), 7);
}

struct ClampCase {
    int scripted;
    int min;
    int maxExclusive;
    int drawn;
};

// The highest result is maxExclusive - 1, so for 0 to 10 both 12 and 10 become 9. Below the range
// the minimum is used: -3 becomes 0, and 4 in the range 5 to 8 becomes 5.
TEST(RandomTest, AnOutOfRangeScriptedDrawIsClampedIntoTheRange) {
    for (const ClampCase& c : {ClampCase{12, 0, 10, 9}, ClampCase{10, 0, 10, 9},
                               ClampCase{-3, 0, 10, 0}, ClampCase{4, 5, 8, 5}}) {
        SCOPED_TRACE(c.scripted);
        RandomSource source;
        source.Script(c.scripted);
        EXPECT_EQ(source.Range(c.min, c.maxExclusive), c.drawn);
    }
}

TEST(RandomTest, AnOutOfRangeScriptedDrawLogsAWarning) {
    RandomSource source;
    // The 12 lies outside 0 to 10 and warns; the 5 fits and must not, hence a count of one after
    // two draws.
    source.Script({12, 5});
    engine::LogCapture log;
    source.Range(0, 10);
    source.Range(0, 10);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
