#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

void RegisterPhysicsComponents();

// Makes the colliders of one body act as one in the matter of triggers: on the object of a
// PhysicsBody, it sets the trigger flag of every collider hanging on that body, and of those
// that join later, to its own. It has no shape of its own.
class CompositeCollider final : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    // Switches every collider of the body now (each rebuilds its fixtures).
    void SetTrigger(bool trigger);

    void OnEnable() override;

private:
    friend void RegisterPhysicsComponents();
    void Apply();

    bool isTrigger_ = false;
};

}  // namespace engine
