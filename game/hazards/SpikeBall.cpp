/*
 * Takes the ball's gravity scale and mass from GameControler once, in Awake.
 */
#include "game/hazards/SpikeBall.h"

#include "game/GameControler.h"

namespace inkguard {

void SpikeBall::Awake() {
    const GameControler& game = GameControler::Instance();
    ApplyBodyTuning(*this, {.gravityScale = game.m_Gravity, .mass = game.SpikeMass});
}

}  // namespace inkguard
