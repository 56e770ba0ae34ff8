#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <span>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/ConvexPiece.h"

namespace engine {

// The Box2D shapes one collider makes, in its body's space, each checked so Box2D takes it
// without asserting. A shape that fails the checks (too small, not finite, degenerate) is left
// out and counted, never handed on.
class ShapeList {
public:
    using Shape = std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape>;

    // A convex polygon from its corners (any order, up to 8).
    void AddPolygon(std::span<const glm::vec2> corners);
    void AddPiece(const ConvexPiece& piece);
    void AddCircle(glm::vec2 centre, float radius);
    // A two-sided segment.
    void AddEdge(glm::vec2 a, glm::vec2 b);

    // Everything `other` holds, its count of rejected shapes too.
    void Append(const ShapeList& other);

    const std::vector<Shape>& shapes() const { return shapes_; }
    int rejected() const { return rejected_; }
    void CountRejected(int count) { rejected_ += count; }

private:
    std::vector<Shape> shapes_;
    int rejected_ = 0;
};

// The shape inside, as Box2D's base type.
const b2Shape& AsShape(const ShapeList::Shape& shape);

}  // namespace engine
