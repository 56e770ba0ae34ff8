// The loosely traced hint the level check replays: the same for a seed, never further from the
// hint than the wobble, a few points more or fewer, and short strokes left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "probe/StrokeVariation.h"

namespace {

using inkguard::StrokeVariation;
using inkguard::VaryStroke;
using Stroke = std::vector<glm::vec2>;

// How far `p` lies from the polyline through `stroke`.
float DistanceToStroke(glm::vec2 p, const Stroke& stroke) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < stroke.size(); ++i) {
        const glm::vec2 a = stroke[i];
        const glm::vec2 ab = stroke[i + 1] - a;
        const float length2 = glm::dot(ab, ab);
        const float t =
            length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

Stroke Straight(int points) {
    Stroke stroke;
    for (int i = 0; i < points; ++i) {
        stroke.push_back({0.2f * static_cast<float>(i), -5.85f});
    }
    return stroke;
}

struct StrokeCase {
    const char* name;
    Stroke stroke;

    friend void PrintTo(const StrokeCase& row, std::ostream* out) { *out << row.name; }
};

std::vector<StrokeCase> Strokes() {
    return {
        {"TwoPoints", {{0.0f, 0.0f}, {1.0f, 0.0f}}},
        {"Straight", Straight(20)},
        // A wall with a foot: the corner is not one of the resampled points on most tempos.
        {"WallWithAFoot",
         {{-1.0f, -5.85f},
          {0.0f, -5.85f},
          {1.0f, -5.85f},
          {1.5f, -5.85f},
          {1.5f, -4.85f},
          {1.5f, -3.85f},
          {1.5f, -2.85f}}},
        // Points drawn fast, then slow.
        {"UnevenPace",
         {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}, {2.1f, 0.1f}, {2.2f, 0.2f}, {2.25f, 0.3f}}},
        {"Zigzag", {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}, {1.5f, 0.5f}, {2.0f, 0.0f}}},
    };
}

class StrokeVariationTable : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeVariationTable, TheSameSeedGivesTheSameStrokeAndAnotherSeedAnother) {
    const Stroke& stroke = GetParam().stroke;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        EXPECT_EQ(VaryStroke(stroke, seed), VaryStroke(stroke, seed)) << "seed " << seed;
        EXPECT_NE(VaryStroke(stroke, seed), VaryStroke(stroke, seed + 1)) << "seed " << seed;
    }
}

TEST_P(StrokeVariationTable, EveryPointStaysWithinTheWobbleOfTheHintAndItsEndsOfItsEnds) {
    const Stroke& stroke = GetParam().stroke;
    for (const float wobble : {0.15f, 0.4f}) {
        const StrokeVariation variation{wobble, 3};
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            const Stroke varied = VaryStroke(stroke, seed, variation);
            ASSERT_GE(varied.size(), 2u);
            for (const glm::vec2& p : varied) {
                ASSERT_LE(DistanceToStroke(p, stroke), wobble + 1e-5f)
                    << "seed " << seed << " at (" << p.x << ", " << p.y << ")";
            }
            EXPECT_LE(glm::length(varied.front() - stroke.front()), wobble + 1e-5f);
            EXPECT_LE(glm::length(varied.back() - stroke.back()), wobble + 1e-5f);
        }
    }
}

TEST_P(StrokeVariationTable, WithoutWobbleOrTempoTheHintComesBackAsItIs) {
    const Stroke& stroke = GetParam().stroke;
    const Stroke varied = VaryStroke(stroke, 9, StrokeVariation{0.0f, 0});
    ASSERT_EQ(varied.size(), stroke.size());
    for (std::size_t i = 0; i < stroke.size(); ++i) {
        EXPECT_NEAR(varied[i].x, stroke[i].x, 1e-5f) << "point " << i;
        EXPECT_NEAR(varied[i].y, stroke[i].y, 1e-5f) << "point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Hints, StrokeVariationTable, ::testing::ValuesIn(Strokes()),
                         [](const auto& p) { return std::string(p.param.name); });

// The stroke is drawn up to `tempo` ticks faster or slower: every count in that range turns up,
// none outside it, and never fewer than two points.
struct TempoCase {
    const char* name;
    int points;
    int tempo;
    std::size_t fewest;
    std::size_t most;

    friend void PrintTo(const TempoCase& row, std::ostream* out) { *out << row.name; }
};

class TempoTable : public ::testing::TestWithParam<TempoCase> {};

TEST_P(TempoTable, EveryPointCountInTheTempoRangeTurnsUpAndNoOther) {
    const TempoCase& row = GetParam();
    std::set<std::size_t> counts;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        counts.insert(
            VaryStroke(Straight(row.points), seed, StrokeVariation{0.15f, row.tempo}).size());
    }
    std::set<std::size_t> expected;
    for (std::size_t n = row.fewest; n <= row.most; ++n) {
        expected.insert(n);
    }
    EXPECT_EQ(counts, expected);
}

INSTANTIATE_TEST_SUITE_P(Strokes, TempoTable,
                         ::testing::Values(TempoCase{"ThreeTicks", 30, 3, 27, 33},
                                           TempoCase{"OneTick", 30, 1, 29, 31},
                                           TempoCase{"Steady", 30, 0, 30, 30},
                                           TempoCase{"ShortStrokeKeepsTwo", 3, 3, 2, 6}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(StrokeVariation, StrokesOfFewerThanTwoPointsAreLeftAsTheyAre) {
    const StrokeVariation wide{1.0f, 5};
    for (const Stroke& stroke : {Stroke{}, Stroke{{1.5f, -2.0f}}}) {
        for (std::uint64_t seed : {0ull, 1ull, 123456789ull}) {
            EXPECT_EQ(VaryStroke(stroke, seed), stroke);
            EXPECT_EQ(VaryStroke(stroke, seed, wide), stroke);
        }
    }
}

// Spread uniformly over the disc, the offsets lie on average two thirds of the wobble out, and
// some come close to its edge; points bunched at the centre would average a half.
TEST(StrokeVariation, OffsetsFillTheWholeDisc) {
    const Stroke stroke = Straight(40);
    const StrokeVariation variation{0.15f, 0};
    double sum = 0;
    float widest = 0;
    std::size_t offsets = 0;
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        const Stroke varied = VaryStroke(stroke, seed, variation);
        ASSERT_EQ(varied.size(), stroke.size());
        for (std::size_t i = 0; i < stroke.size(); ++i) {
            const float out = glm::length(varied[i] - stroke[i]);
            sum += out;
            widest = std::max(widest, out);
            ++offsets;
        }
    }
    EXPECT_NEAR(sum / static_cast<double>(offsets), 0.1, 0.005);
    EXPECT_GT(widest, 0.149f);
    EXPECT_LE(widest, 0.15f + 1e-6f);
}

// The draws come from the seed alone, so these numbers hold on every compiler and library.
TEST(StrokeVariation, ASeedMeansTheSameStrokeOnEveryBuild) {
    const Stroke varied = VaryStroke({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 7);
    const Stroke expected{{0.0157780293f, -0.0113485884f},
                          {1.39055026f, 0.0337148719f},
                          {2.92659879f, 0.0149828847f}};
    ASSERT_EQ(varied.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(varied[i].x, expected[i].x, 1e-5f) << "point " << i;
        EXPECT_NEAR(varied[i].y, expected[i].y, 1e-5f) << "point " << i;
    }
}

}  // namespace
