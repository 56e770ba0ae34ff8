#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace inkguard {

// How far a replayed hint may stray from the drawn one: every point moved up to `wobble`
// units, the stroke drawn up to `tempoTicks` ticks faster or slower.
struct StrokeVariation {
    float wobble = 0.15f;
    int tempoTicks = 3;
};

// The stroke a player tracing `points` (one per tick) might draw: resampled along its length to
// a few ticks more or fewer (never under 2 points), then every point moved by up to the wobble,
// uniformly over a disc. The same seed gives the same stroke on every build: the draws come
// from the seed alone, not from a standard library's distributions.
std::vector<glm::vec2> VaryStroke(const std::vector<glm::vec2>& points, std::uint64_t seed,
                                  const StrokeVariation& variation = {});

}  // namespace inkguard
