#pragma once

#include <box2d/b2_math.h>
#include <box2d/b2_settings.h>

#include <array>
#include <optional>
#include <span>

#include <glm/vec2.hpp>

namespace engine {

// A convex polygon b2PolygonShape::Set takes as it is: 3 to 8 points, counter-clockwise.
struct ConvexPiece {
    std::array<b2Vec2, b2_maxPolygonVertices> points{};
    int count = 0;

    std::span<const b2Vec2> view() const {
        return {points.data(), static_cast<std::size_t>(count)};
    }
};

// True when `points` can go to b2PolygonShape::Set without tripping its asserts and come out
// with every point kept: 3 to 8 finite points, counter-clockwise and strictly convex with room
// for rounding, no two closer than b2_linearSlop, area at least b2_linearSlop². Box2D aborts
// the game on a degenerate polygon, so every polygon the engine makes passes through here.
// Costs O(n²) for n ≤ 8 points.
bool IsValidPiece(std::span<const b2Vec2> points);

// Makes a valid piece from the corners of a convex polygon in any order and winding (up to 8
// of them): takes their convex hull, then drops corners closer than b2_linearSlop to another
// and corners that barely turn. Empty when nothing valid is left (a sliver, a point, NaN).
std::optional<ConvexPiece> MakePiece(std::span<const glm::dvec2> corners);

}  // namespace engine
