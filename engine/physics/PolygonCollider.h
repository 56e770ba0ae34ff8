#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A filled outline: `points`, and any number of further outlines in `paths`, all closed and in
// the object's local space (before `offset`). Any outline works, however the player drew it:
// crossings, doubling back, repeated and collinear points are resolved into convex pieces of
// at most 8 corners (DecomposeOutlines), one fixture each. Where outlines overlap they fill by
// the nonzero rule, so an outline wound the other way inside another is a hole. An outline
// that encloses nothing still blocks, as thin strips along its edges.
//
// Every rebuild decomposes again: about O(n²) for n points at worst, milliseconds for a long
// line, so do not rebuild a long outline every tick without need.
class PolygonCollider final : public Collider {
public:
    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);
    const std::vector<std::vector<glm::vec2>>& paths() const { return paths_; }
    void SetPaths(std::vector<std::vector<glm::vec2>> paths);

protected:
    void BuildShapes(const Placement& toBody, ShapeList& shapes) const override;
    void HashShapeFields(ShapeHash& hash) const override;

private:
    friend void RegisterPhysicsComponents();
    std::vector<glm::vec2> points_;
    std::vector<std::vector<glm::vec2>> paths_;
};

}  // namespace engine
