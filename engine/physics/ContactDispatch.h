#pragma once

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"

namespace engine {

class Collider;

// A touch Box2D reported during a step, kept until the step is over. Box2D's normal points
// from a to b.
struct PendingContact {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    std::array<glm::vec2, 2> points{};
    int pointCount = 0;
    glm::vec2 normal{0.0f};
};

// Listens to Box2D during the step and only records: behaviours never see the world mid-step.
class ContactRecorder final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    // What was recorded since the last call, in Box2D's order.
    std::vector<PendingContact> Take();

private:
    std::vector<PendingContact> pending_;
};

// Hands each contact, in order, to both sides: to every behaviour on the collider's object and
// on its body's object, as OnTriggerEnter when either collider is a trigger, OnContactEnter
// otherwise. A behaviour that is disabled or destroyed by then, or whose collider has left the
// world, hears nothing more.
void DispatchContacts(const std::vector<PendingContact>& contacts);

}  // namespace engine
