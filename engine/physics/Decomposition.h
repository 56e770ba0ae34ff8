#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/ConvexPiece.h"

namespace engine {

// Points farther out than this (metres) are left out of an outline: Box2D's float positions
// are too coarse there for anything to collide sensibly.
inline constexpr float kMaxOutlineCoordinate = 100000.0f;

// At most this many points of all outlines together are decomposed; it bounds the quadratic
// work a runaway outline can cause.
inline constexpr std::size_t kMaxOutlinePoints = 16384;

// Half the width of the strips that stand in for an outline enclosing no area.
inline constexpr float kStripHalfWidth = 0.005f;

// A piece kStripHalfWidth either side of the segment from a to b; empty when it is shorter
// than b2_linearSlop, not finite or beyond kMaxOutlineCoordinate.
std::optional<ConvexPiece> Strip(const glm::dvec2& a, const glm::dvec2& b);

struct Decomposition {
    std::vector<ConvexPiece> pieces;
    // Some points were NaN, infinite or beyond kMaxOutlineCoordinate and were left out.
    bool droppedPoints = false;
    // There were more than kMaxOutlinePoints usable points; those past it were left out.
    bool truncated = false;
    // The outlines enclosed no usable area, so the pieces are strips along their edges.
    bool usedStrips = false;
};

// Turns closed outlines (any winding; they may cross themselves and each other, double back,
// repeat points or hold points in a straight line) into convex pieces that pass IsValidPiece,
// covering the area the outlines enclose by the nonzero rule (an outline wound the other way
// inside another cuts a hole). Outlines are first simplified to within half of
// b2_linearSlop, crossings are resolved with Clipper on a 0.1 mm grid, the result is
// ear-clipped and the triangles merged into pieces of at most 8 corners. When that
// leaves nothing (a straight stroke that doubles back, a sliver), the pieces are thin strips
// along the outline's edges, so the shape still blocks; only outlines with no edge longer
// than b2_linearSlop give no pieces at all. Parts of an outline that enclose no area next to
// parts that do (a tail) make no pieces. Never throws. O(n·r) for n points, r of them turning
// inwards; a few milliseconds for thousands of points.
Decomposition DecomposeOutlines(std::span<const std::vector<glm::vec2>> outlines);

}  // namespace engine
