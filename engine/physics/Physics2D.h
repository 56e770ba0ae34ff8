#pragma once

#include <limits>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Collider;
class World;

struct RaycastHit {
    Collider* collider = nullptr;
    // World point where the ray enters the collider, and the collider's outward normal there.
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    // Metres from the origin, and that distance over the ray's length.
    float distance = 0.0f;
    float fraction = 0.0f;
};

// The physics phase of the tick and the world queries. Queries see Box2D as the last step
// left it plus every change made through setters since; an object moved by code since is
// seen where it was until SyncTransforms or the next step. Results name colliders by pointer:
// valid until objects are next destroyed (the end of the tick).
namespace Physics2D {

// The tick's physics phase for `world`: transforms moved by code push their pose, Box2D steps
// Time::deltaTime() (1/60 s scaled by the time scale; nothing while paused) with 8 velocity and
// 3 position iterations, moving bodies write their pose back, then contact and trigger events
// go to the behaviours in the order Box2D reported them. Does nothing for a World without
// bodies or colliders. Only the application's tick calls this.
void Step(World& world);

// The gravity bodies fall under, in m/s²: the current World's physics, or the default
// (0, -9.81) it starts with while the World has nothing physical. A body feels it times its
// gravityScale.
glm::vec2 gravity();

// Pushes transforms moved by code to Box2D now and makes the joints that wait for the next
// step, for queries and code that must see them this tick. Costs a pass over every body,
// collider and joint.
void SyncTransforms();

// Every collider of the current World containing `point`, triggers included; each collider
// once. Edges contain nothing.
std::vector<Collider*> OverlapPoint(glm::vec2 point);

// Every collider the ray from `origin` along `direction` meets within `distance`, nearest
// first, triggers included; each collider once, at its nearest hit. A collider containing the
// origin is hit at distance 0 with the normal against the ray (Box2D itself would skip it). A
// zero direction asks only for those. Non-finite input gives no hits.
std::vector<RaycastHit> RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                   float distance = std::numeric_limits<float>::infinity());

}  // namespace Physics2D

}  // namespace engine
