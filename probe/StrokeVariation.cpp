/*
 * Makes a slightly different copy of a stroke: resampled to a new number of points, then each
 * point shifted at random. The draws are taken in a fixed order, tempo first and then radius and
 * angle per point, so reordering them changes the stroke a seed gives.
 */
#include "probe/StrokeVariation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "probe/SeededDraws.h"

namespace inkguard {

namespace {

// Reads the stroke at a fractional index: 2.25 lies a quarter of the way from point 2 to point 3.
// `points` must not be empty, or size() - 1 wraps around.
glm::vec2 At(const std::vector<glm::vec2>& points, double position) {
    const auto last = static_cast<double>(points.size() - 1);
    position = std::clamp(position, 0.0, last);
    const auto i = static_cast<std::size_t>(std::floor(position));
    if (i + 1 >= points.size()) {
        return points.back();
    }
    const auto f = static_cast<float>(position - static_cast<double>(i));
    return points[i] + (points[i + 1] - points[i]) * f;
}

}  // namespace

std::vector<glm::vec2> VaryStroke(const std::vector<glm::vec2>& points, std::uint64_t seed,
                                  const StrokeVariation& variation) {
    if (points.size() < 2) {
        return points;
    }
    SeededDraws draws(seed);
    const int tempo = draws.Between(-variation.tempoTicks, variation.tempoTicks);
    const int count = std::max(2, static_cast<int>(points.size()) + tempo);
    std::vector<glm::vec2> varied;
    varied.reserve(static_cast<std::size_t>(count));
    // Spreads the new points from the first old one to the last: 10 points and a tempo of +3 give
    // 13 points, 9 / 12 = 0.75 apart. At least 2 points keep the divisor above zero.
    const double step = static_cast<double>(points.size() - 1) / static_cast<double>(count - 1);
    for (int i = 0; i < count; ++i) {
        const glm::vec2 p = At(points, step * i);
        // Uniform over the disc: the square root keeps points from bunching at its centre.
        const double radius = variation.wobble * std::sqrt(draws.Unit());
        const double angle = 2.0 * std::numbers::pi * draws.Unit();
        varied.push_back(p + glm::vec2(static_cast<float>(radius * std::cos(angle)),
                                       static_cast<float>(radius * std::sin(angle))));
    }
    return varied;
}

}  // namespace inkguard
