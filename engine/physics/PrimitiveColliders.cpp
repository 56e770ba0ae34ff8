/*
 * Turns boxes, circles, capsules and edge chains into Box2D shapes. Each setter stores its value
 * and calls ShapeChanged; BuildShapes works from the stored fields, adds offset() in local space
 * and lets toBody place the result, and HashShapeFields hashes those same fields. Round outlines
 * are made by overlapping boxes with circles. Range and size limits are left to ShapeList, which
 * counts what it refuses.
 */
#include "engine/physics/PrimitiveColliders.h"

#include <box2d/b2_common.h>

#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/physics/BodyPose.h"
#include "engine/physics/ShapeList.h"

namespace engine {

namespace {

// Rounding below the slop is no rounding at all.
float Rounding(float radius) {
    // Negative, NaN and infinite radii give 0 as well, so callers can compare with exactly 0.
    return std::isfinite(radius) && radius >= b2_linearSlop ? radius : 0.0f;
}

void AddBox(const Placement& toBody, glm::vec2 centre, glm::vec2 half, ShapeList& shapes) {
    const std::array<glm::vec2, 4> corners{toBody.Apply(centre + glm::vec2(-half.x, -half.y)),
                                           toBody.Apply(centre + glm::vec2(half.x, -half.y)),
                                           toBody.Apply(centre + glm::vec2(half.x, half.y)),
                                           toBody.Apply(centre + glm::vec2(-half.x, half.y))};
    shapes.AddPolygon(corners);
}

void AddCircle(const Placement& toBody, glm::vec2 centre, float radius, ShapeList& shapes) {
    // The radius takes a single scale factor, so a circle stays a circle under uneven scaling.
    shapes.AddCircle(toBody.Apply(centre), radius * toBody.RadiusScale());
}

}  // namespace

void BoxCollider::SetSize(glm::vec2 size) {
    size_ = size;
    ShapeChanged();
}
void BoxCollider::SetEdgeRadius(float radius) {
    edgeRadius_ = radius;
    ShapeChanged();
}

// Size (2, 1) with r = 0.1 gives boxes of half extents (1.1, 0.5) and (1, 0.6), and circles of
// radius 0.1 at (±1, ±0.5) that fill the notches between them: 2.2 by 1.2 overall.
void BoxCollider::BuildShapes(const Placement& toBody, ShapeList& shapes) const {
    const glm::vec2 half = glm::abs(size_) * 0.5f;
    const float r = Rounding(edgeRadius_);
    if (r == 0.0f) {
        AddBox(toBody, offset(), half, shapes);
        return;
    }
    AddBox(toBody, offset(), half + glm::vec2(r, 0.0f), shapes);
    AddBox(toBody, offset(), half + glm::vec2(0.0f, r), shapes);
    for (const glm::vec2 corner :
         {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        AddCircle(toBody, offset() + corner * half, r, shapes);
    }
}

void BoxCollider::HashShapeFields(ShapeHash& hash) const {
    hash.Add(size_);
    hash.Add(edgeRadius_);
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider::BuildShapes(const Placement& toBody, ShapeList& shapes) const {
    AddCircle(toBody, offset(), std::abs(radius_), shapes);
}

void CircleCollider::HashShapeFields(ShapeHash& hash) const {
    hash.Add(radius_);
}

void CapsuleCollider::SetSize(glm::vec2 size) {
    size_ = size;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::BuildShapes(const Placement& toBody, ShapeList& shapes) const {
    const glm::vec2 size = glm::abs(size_);
    const bool vertical = direction_ == CapsuleDirection::Vertical;
    // The default size (0.5, 1), vertical, gives radius 0.25 and straight 0.25: a box of half
    // extents (0.25, 0.25) with circles at y = ±0.25, 1 high in all.
    const float radius = 0.5f * (vertical ? size.x : size.y);
    const float straight = 0.5f * (vertical ? size.y : size.x) - radius;
    // The box would be twice straight long, so below half a slop it is too thin to add. The
    // negated test also sends NaN this way.
    if (!(straight >= 0.5f * b2_linearSlop)) {
        AddCircle(toBody, offset(), radius, shapes);
        return;
    }
    const glm::vec2 axis = vertical ? glm::vec2(0.0f, straight) : glm::vec2(straight, 0.0f);
    const glm::vec2 half = vertical ? glm::vec2(radius, straight) : glm::vec2(straight, radius);
    AddBox(toBody, offset(), half, shapes);
    AddCircle(toBody, offset() - axis, radius, shapes);
    AddCircle(toBody, offset() + axis, radius, shapes);
}

void CapsuleCollider::HashShapeFields(ShapeHash& hash) const {
    hash.Add(size_);
    hash.Add(static_cast<int>(direction_));
}

void EdgeCollider::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider::BuildShapes(const Placement& toBody, ShapeList& shapes) const {
    bool started = false;
    glm::vec2 last(0.0f);
    for (const glm::vec2& local : points_) {
        const glm::vec2 p = toBody.Apply(local + offset());
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            shapes.CountRejected(1);
            // The chain closes over a point left out: its neighbours are joined directly.
            continue;
        }
        if (started && glm::distance(last, p) < b2_linearSlop) {
            // last stays put here, so short steps add up: points at 0, 0.4, 0.8 and 1.2 slops give
            // one edge, from 0 to 1.2.
            continue;
        }
        if (started) {
            shapes.AddEdge(last, p);
        }
        last = p;
        started = true;
    }
    // A lone point, or points all within the slop of the first, make no edge; counting one keeps
    // that from passing unnoticed.
    if (!points_.empty() && shapes.shapes().empty()) {
        shapes.CountRejected(1);
    }
}

void EdgeCollider::HashShapeFields(ShapeHash& hash) const {
    hash.Add(static_cast<int>(points_.size()));
    for (const glm::vec2& p : points_) {
        hash.Add(p);
    }
}

}  // namespace engine
