/*
 * Turns an object's 3D world matrix into the flat position and angle Box2D works with, and back.
 * ReadPose splits the matrix's x and y part into a turn and a remainder, `shapeFrame`; PlaceIn
 * undoes only the turn, so scale and mirroring end up in the shapes. WritePose applies a new pose
 * as a change from the last one, and Reshaped tells whether two remainders differ enough to
 * matter.
 */
#include "engine/physics/BodyPose.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Rounding from writing a pose back and reading it again stays far below this.
constexpr float kReshapeTolerance = 1e-4f;

glm::mat2 Rotation(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return glm::mat2(c, s, -s, c);
}

// Drops z, so a tilted object is seen as its projection onto the xy plane.
glm::mat2 Linear2D(const glm::mat4& m) {
    return glm::mat2(m[0][0], m[0][1], m[1][0], m[1][1]);
}

// Brings the angle into -pi to pi: 4.712 becomes about -1.571. An infinite or NaN angle gives NaN
// from the remainder and ends as 0.
float WrapAngle(float angle) {
    constexpr float kTwoPi = 6.283185307f;
    angle = std::remainder(angle, kTwoPi);
    return std::isfinite(angle) ? angle : 0.0f;
}

}  // namespace

bool Reshaped(const glm::mat2& shapeFrame, const glm::mat2& before) {
    // Starting at 1 makes the tolerance absolute for small frames and relative for large ones:
    // with a largest entry of 50 it is 0.005.
    float scale = 1.0f;
    float difference = 0.0f;
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 2; ++r) {
            scale = std::max(scale, std::abs(before[c][r]));
            difference = std::max(difference, std::abs(shapeFrame[c][r] - before[c][r]));
        }
    }
    return !(difference <= kReshapeTolerance * scale);
}

BodyPose ReadPose(const Transform& transform) {
    const glm::mat4 world = transform.LocalToWorld();
    const glm::mat2 linear = Linear2D(world);
    const float det = linear[0][0] * linear[1][1] - linear[1][0] * linear[0][1];
    // A 180° turn about y gives the x axis (-1, 0) and a negative determinant; flipping the axis
    // yields angle 0 and leaves the mirroring in `shapeFrame`.
    const glm::vec2 axis = det < 0.0f ? -linear[0] : linear[0];
    BodyPose pose;
    pose.position = glm::vec2(world[3]);
    if (!std::isfinite(pose.position.x) || !std::isfinite(pose.position.y)) {
        pose.position = glm::vec2(0.0f);
    }
    pose.angle = glm::dot(axis, axis) > 0.0f ? WrapAngle(std::atan2(axis.y, axis.x)) : 0.0f;
    pose.shapeFrame = Rotation(-pose.angle) * linear;
    return pose;
}

BodyPose WritePose(Transform& transform, const BodyPose& from, glm::vec2 position, float angle) {
    // Wrapped so that crossing pi stays a small turn: from 3.1 to -3.1 is about +0.083, not -6.2.
    const float turn = WrapAngle(angle - from.angle);
    const glm::quat aboutZ = glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f));
    // A root's local pose is its world pose: no matrices, and nothing to read back.
    if (!transform.sceneObject().parent()) {
        transform.localPosition = glm::vec3(position, transform.localPosition.z);
        if (turn != 0.0f) {
            transform.localRotation = glm::normalize(aboutZ * transform.localRotation);
        }
        return {position, WrapAngle(angle), from.shapeFrame};
    }
    transform.SetPosition(glm::vec3(position, transform.position().z));
    if (turn != 0.0f) {
        transform.SetRotation(glm::normalize(aboutZ * transform.rotation()));
    }
    return ReadPose(transform);
}

float Placement::RadiusScale() const {
    return std::max(glm::length(linear[0]), glm::length(linear[1]));
}

Placement PlaceIn(const Transform& collider, const BodyPose& body) {
    const glm::mat4 world = collider.LocalToWorld();
    const glm::mat2 unturn = Rotation(-body.angle);
    Placement placement;
    placement.linear = unturn * Linear2D(world);
    // For a body at (5, 0) turned 90° and a collider at (5, 2), the difference (0, 2) becomes (2,
    // 0) in the body's frame.
    placement.translation = unturn * (glm::vec2(world[3]) - body.position);
    return placement;
}

}  // namespace engine
