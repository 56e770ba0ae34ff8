#pragma once

#include <array>

#include <glm/vec2.hpp>

namespace engine {

class Collider;
class SceneObject;

// A new touch between two solid colliders, as one side sees it, handed to
// Behaviour::OnContactEnter after the physics step. Transient: valid during the call only;
// keep a Ref to what must be remembered.
struct Contact {
    // The other side: its body's object, or its collider's own object when it hangs on no body.
    SceneObject* other = nullptr;
    // This side's collider and the other side's.
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    // World points where the shapes touch: pointCount of them (0 to 2).
    std::array<glm::vec2, 2> points{};
    int pointCount = 0;
    // Unit normal pointing from the other side towards this one (up, for a box landing on the
    // ground as the box sees it).
    glm::vec2 normal{0.0f};
};

}  // namespace engine
