#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Decomposition.h"
#include "engine/physics/ShapeList.h"

namespace engine {

// A filled outline: `points`, and any number of further outlines in `paths`, all closed and in
// the object's local space (before `offset`). Any outline works, however the player drew it:
// crossings, doubling back, repeated and collinear points are resolved into convex pieces of
// at most 8 corners (DecomposeOutlines), one fixture each. Where outlines overlap they fill by
// the nonzero rule, so an outline wound the other way inside another is a hole. An outline
// that encloses nothing still blocks, as thin strips along its edges. At most
// kMaxOutlinePoints points in all are used; past that the rest are left out, with one warning
// until the outlines are short enough again.
//
// Every rebuild decomposes again: about O(n²) for n points at worst, milliseconds for a long
// line, so do not rebuild a long outline every tick without need; a band (below) is the way
// to grow one.
//
// As a band, `points` is read as the outline of a thick path: it runs out along one side of
// the path and back along the other, corner i across from corner 2k − 1 − i for a path of k
// points, and an odd last corner closes it next to the first. The band is cut across into
// sections, from its start: whole ones of 256, then 64, then 16 steps of the path, and the
// rest (at most 16 steps) at its end. Each is decomposed on its own and the band is filled
// where any section is: crossings between sections overlap, so it covers at least what the
// nonzero rule would. A step where the path doubles back, so that its two sides meet, gets a
// strip along its side (as an outline enclosing nothing does), so every step blocks. A rebuild
// decomposes again only the sections whose corners changed, so growing a band at its end decomposes
// its last section per path point, and now and then four whole sections as one (256 steps at most,
// under a millisecond here); the rest is a comparison over all corners. `paths` still fill by the
// nonzero rule among themselves.
class PolygonCollider final : public Collider {
public:
    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);
    const std::vector<std::vector<glm::vec2>>& paths() const { return paths_; }
    void SetPaths(std::vector<std::vector<glm::vec2>> paths);
    bool isBand() const { return band_; }
    void SetBand(bool band);

protected:
    void BuildShapes(const Placement& toBody, ShapeList& shapes) const override;
    void HashShapeFields(ShapeHash& hash) const override;

private:
    friend void RegisterPhysicsComponents();

    // One decomposed section of a band, with the corners, placed in the body, it came from.
    struct Section {
        std::vector<glm::vec2> ring;
        ShapeList shapes;
        bool droppedPoints = false;
    };

    // Adds the band's sections to `shapes`, decomposing those whose corners changed; returns
    // whether any had points left out.
    bool BuildBand(const std::vector<glm::vec2>& placed, ShapeList& shapes) const;

    std::vector<glm::vec2> points_;
    std::vector<std::vector<glm::vec2>> paths_;
    bool band_ = false;
    mutable std::vector<Section> sections_;
    mutable bool warnedOfLength_ = false;
};

}  // namespace engine
