#include "game/hazards/RainDrop.h"

#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsBody.h"
#include "game/GameControler.h"

namespace inkguard {

void RainDrop::Awake() {
    const GameControler& game = GameControler::Instance();
    ApplyBodyTuning(*this, {.gravityScale = game.m_Gravity, .mass = game.RainMass});
}

void RainDrop::OnContactEnter(const engine::Contact& contact) {
    // Drops are named after rain (lower case) so that they stop on one another.
    if (!contact.other || contact.other->name.find("rain") == std::string::npos) {
        return;
    }
    if (auto* body = sceneObject().GetComponent<engine::PhysicsBody>()) {
        body->SetVelocity({0.0f, 0.0f});
    }
    stopped_ = true;
}

}  // namespace inkguard
