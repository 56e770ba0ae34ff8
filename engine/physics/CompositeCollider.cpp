/*
 * Copies one trigger flag onto the colliders hanging on the PhysicsBody of the same object. Apply
 * reaches those attached when it runs; a collider attaching later takes the flag in
 * Collider::Attach. Nothing here restores the colliders' earlier flags.
 */
#include "engine/physics/CompositeCollider.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

void CompositeCollider::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    // While disabled the flag is only stored; OnEnable applies it.
    if (isActiveAndEnabled()) {
        Apply();
    }
}

void CompositeCollider::OnEnable() {
    if (!sceneObject().GetComponent<PhysicsBody>()) {
        Log::Warning("CompositeCollider on '{}' has no PhysicsBody beside it; it switches nothing",
                     name());
        return;
    }
    Apply();
}

void CompositeCollider::Apply() {
    auto* body = sceneObject().GetComponent<PhysicsBody>();
    if (!body) {
        return;
    }
    // Copied: switching rebuilds fixtures, which must not disturb the walk.
    const std::vector<Collider*> colliders(body->colliders().begin(), body->colliders().end());
    for (Collider* collider : colliders) {
        if (collider->isTrigger() != isTrigger_) {
            collider->SetTrigger(isTrigger_);
        }
    }
}

}  // namespace engine
