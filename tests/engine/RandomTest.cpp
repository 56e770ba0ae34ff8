// The random source: repeatable when seeded, and scriptable for tests of the game's draws.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

using engine::RandomSource;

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
        a.push_back(first.Range(-1.0f, 1.0f));
        b.push_back(second.Range(-1.0f, 1.0f));
    }
    EXPECT_EQ(a, b);
}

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
    source.Range(0.0f, 1.0f);
    EXPECT_EQ(source.Range(0, 10), 7);
}

TEST(RandomTest, ScriptedFloatsComeFirstIncludingBothEndsAndLeaveIntegerDrawsAlone) {
    RandomSource source = Seeded(5);
    source.Script(7);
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
    source.Script({12, 5});
    engine::LogCapture log;
    source.Range(0, 10);
    source.Range(0, 10);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
