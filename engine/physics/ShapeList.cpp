/*
 * Checks candidate shapes and keeps those that pass, by value and in the order added. Polygon
 * corners go from AddPolygon through MakePiece to AddPiece, while circles and edges are checked in
 * their own methods. A refusal only raises rejected_, so a caller can carry on with its other
 * shapes.
 */
#include "engine/physics/ShapeList.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/Decomposition.h"

namespace engine {

namespace {

bool InRange(glm::vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= kMaxOutlineCoordinate &&
           std::abs(p.y) <= kMaxOutlineCoordinate;
}

b2Vec2 ToB2(glm::vec2 p) {
    return {p.x, p.y};
}

}  // namespace

void ShapeList::AddPolygon(std::span<const glm::vec2> corners) {
    std::array<glm::dvec2, b2_maxPolygonVertices> points{};
    // The count is tested before the copy below, which would otherwise run past the fixed array.
    if (corners.size() > points.size() || !std::all_of(corners.begin(), corners.end(), InRange)) {
        ++rejected_;
        return;
    }
    std::copy(corners.begin(), corners.end(), points.begin());
    if (auto piece = MakePiece({points.data(), corners.size()})) {
        AddPiece(*piece);
    } else {
        ++rejected_;
    }
}

void ShapeList::AddPiece(const ConvexPiece& piece) {
    // Colliders also hand in decomposed pieces directly, so the check sits here, ahead of
    // polygon.Set.
    if (!IsValidPiece(piece.view())) {
        ++rejected_;
        return;
    }
    b2PolygonShape polygon;
    polygon.Set(piece.points.data(), piece.count);
    shapes_.emplace_back(polygon);
}

void ShapeList::AddCircle(glm::vec2 centre, float radius) {
    // Written as negated comparisons so that a NaN radius is refused too.
    if (!InRange(centre) || !(radius >= b2_linearSlop) || !(radius <= kMaxOutlineCoordinate)) {
        ++rejected_;
        return;
    }
    b2CircleShape circle;
    circle.m_p = ToB2(centre);
    circle.m_radius = radius;
    shapes_.emplace_back(circle);
}

void ShapeList::AddEdge(glm::vec2 a, glm::vec2 b) {
    if (!InRange(a) || !InRange(b) ||
        !(b2DistanceSquared(ToB2(a), ToB2(b)) >= b2_linearSlop * b2_linearSlop)) {
        ++rejected_;
        return;
    }
    b2EdgeShape edge;
    edge.SetTwoSided(ToB2(a), ToB2(b));
    shapes_.emplace_back(edge);
}

void ShapeList::Append(const ShapeList& other) {
    shapes_.insert(shapes_.end(), other.shapes_.begin(), other.shapes_.end());
    rejected_ += other.rejected_;
}

// The reference points into the variant, so it lasts only as long as that list element does.
const b2Shape& AsShape(const ShapeList::Shape& shape) {
    return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
}

}  // namespace engine
