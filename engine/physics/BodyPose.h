#pragma once

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

namespace engine {

class Transform;

// Where a body sits, read from its object's world matrix: x and y of the position, and the
// turn about z (radians) of the object's x axis, or of its mirror image for a mirrored object
// (a 180° turn about y). Scale and mirroring are not part of a Box2D pose; they stay in
// `shapeFrame` and go into the shapes.
struct BodyPose {
    glm::vec2 position{0.0f};
    float angle = 0.0f;
    glm::mat2 shapeFrame{1.0f};

    bool SamePlace(const BodyPose& other) const {
        return position == other.position && angle == other.angle;
    }
};

// Whether scale or mirroring differ by more than the rounding of writing a pose back.
bool Reshaped(const glm::mat2& shapeFrame, const glm::mat2& before);

BodyPose ReadPose(const Transform& transform);

// Moves `transform` so Box2D's pose (`position`, `angle`) shows: the world x and y are set and
// the world rotation turned about z by the change since `from`, so the object keeps its z, its
// tilt and its mirroring. Returns the pose it now has, to compare with before the next step.
BodyPose WritePose(Transform& transform, const BodyPose& from, glm::vec2 position, float angle);

// A 2D affine map, from a collider's local space into its body's space.
struct Placement {
    glm::mat2 linear{1.0f};
    glm::vec2 translation{0.0f};

    glm::vec2 Apply(glm::vec2 local) const { return linear * local + translation; }
    // The factor a circle's radius grows by: the larger of the two axis scales.
    float RadiusScale() const;
};

// How the shapes of an object with `collider` map into a body posed at `body`: position,
// rotation, scale and mirroring of the collider relative to it. A default BodyPose is the
// world's frame.
Placement PlaceIn(const Transform& collider, const BodyPose& body);

}  // namespace engine
