#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/resources/EnumNames.h"

namespace engine {

// A box of `size` centred on `offset`. With `edgeRadius` its corners are rounded and it grows
// by that much on every side (two boxes and four circles in Box2D).
class BoxCollider final : public Collider {
public:
    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 size);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(const Placement& toBody, ShapeList& shapes) const override;
    void HashShapeFields(ShapeHash& hash) const override;

private:
    friend void RegisterPhysicsComponents();
    glm::vec2 size_{1.0f, 1.0f};
    float edgeRadius_ = 0.0f;
};

// A circle of `radius` around `offset`. A scaled object scales it by its larger axis.
class CircleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const Placement& toBody, ShapeList& shapes) const override;
    void HashShapeFields(ShapeHash& hash) const override;

private:
    friend void RegisterPhysicsComponents();
    float radius_ = 0.5f;
};

enum class CapsuleDirection { Vertical, Horizontal };

// A capsule filling `size`: round ends across the short side, along `direction`. When the
// length along `direction` is no more than the width, it is a circle as wide as `size`'s
// other side.
class CapsuleCollider final : public Collider {
public:
    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 size);
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

protected:
    void BuildShapes(const Placement& toBody, ShapeList& shapes) const override;
    void HashShapeFields(ShapeHash& hash) const override;

private:
    friend void RegisterPhysicsComponents();
    glm::vec2 size_{0.5f, 1.0f};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

// Two-sided segments through `points`, in order (an open chain). Repeated points are skipped.
// Edges enclose nothing: OverlapPoint never finds them, and a body made only of edges takes
// its inertia from their lengths.
class EdgeCollider final : public Collider {
public:
    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);

protected:
    void BuildShapes(const Placement& toBody, ShapeList& shapes) const override;
    void HashShapeFields(ShapeHash& hash) const override;

private:
    friend void RegisterPhysicsComponents();
    std::vector<glm::vec2> points_;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::CapsuleDirection> {
    static constexpr std::array<std::string_view, 2> names{"Vertical", "Horizontal"};
};
