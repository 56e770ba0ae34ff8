#include "game/hazards/SpikeBall.h"

#include "engine/physics/PhysicsBody.h"
#include "game/GameControler.h"

namespace inkguard {

void SpikeBall::Awake() {
    if (auto* body = sceneObject().GetComponent<engine::PhysicsBody>()) {
        const GameControler& game = GameControler::Instance();
        body->SetMass(game.SpikeMass);
        body->SetGravityScale(game.m_Gravity);
    }
}

}  // namespace inkguard
