/*
 * Judges a touch by the object that owns the touched collider, falling back to contact.other when
 * the contact carries no collider; if neither is there, the bullet is destroyed.
 */
#include "game/hazards/HeliBullet.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"

namespace inkguard {

void HeliBullet::OnContactEnter(const engine::Contact& contact) {
    const engine::SceneObject* other =
        contact.otherCollider ? &contact.otherCollider->sceneObject() : contact.other;
    if (other && other->name.find("HeliBullet") != std::string::npos) {
        return;
    }
    engine::Destroy(sceneObject());
}

}  // namespace inkguard
