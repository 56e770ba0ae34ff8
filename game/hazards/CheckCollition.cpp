/*
 * Releases the rock once the round falls: Update starts the sound a single time and sets the body
 * to Dynamic on each falling tick.
 */
#include "game/hazards/CheckCollition.h"

#include "audio/SoundManager.h"
#include "engine/physics/PhysicsBody.h"
#include "game/GameControler.h"

namespace inkguard {

void CheckCollition::Awake() {
    const GameControler& game = GameControler::Instance();
    ApplyBodyTuning(*this, {.gravityScale = game.m_Gravity, .mass = game.RockMass});
}

void CheckCollition::Update() {
    if (GameControler::Instance().m_state != STATE::FALLING) {
        return;
    }
    if (!soundPlaying) {
        SoundManager::Instance().PlaySFX("rock");
        soundPlaying = true;
    }
    // A rock without a body still reports "FALLING", because that state follows soundPlaying.
    if (auto* body = sceneObject().GetComponent<engine::PhysicsBody>()) {
        body->SetBodyType(engine::BodyType::Dynamic);
    }
}

}  // namespace inkguard
