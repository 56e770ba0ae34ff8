#include "probe/StrokeVariation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace inkguard {

namespace {

// SplitMix64: small, fast and fully specified, so a seed means the same draws everywhere.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // In [low, high].
    int Between(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }

private:
    std::uint64_t state_;
};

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
    Draws draws(seed);
    const int tempo = draws.Between(-variation.tempoTicks, variation.tempoTicks);
    const int count = std::max(2, static_cast<int>(points.size()) + tempo);
    std::vector<glm::vec2> varied;
    varied.reserve(static_cast<std::size_t>(count));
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
