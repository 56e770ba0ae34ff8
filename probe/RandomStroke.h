#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace inkguard {

// The shapes a casual player draws.
enum class StrokeShape { Arc, Roof, Wall, Ramp, Box, Scribble };

std::string_view StrokeShapeName(StrokeShape shape);

// A stroke a player who has not found the trick might draw: a shape (drawn from the seed) of
// varied size, placed around the hero (feet at `hero`) or, a third of the time, around one of
// the hazards; one point a tick, about a quarter unit apart, kept on the screen's play field.
// The same seed gives the same stroke on every build.
struct RandomStroke {
    StrokeShape shape = StrokeShape::Roof;
    std::vector<glm::vec2> points;
};
RandomStroke MakeRandomStroke(glm::vec2 hero, const std::vector<glm::vec2>& hazards,
                              std::uint64_t seed);

// Appends points along the polyline through `corners`, a quarter unit apart, as a stroke is
// drawn one point a tick; the corners are kept.
void AppendPath(std::vector<glm::vec2>& out, const std::vector<glm::vec2>& corners);

}  // namespace inkguard
