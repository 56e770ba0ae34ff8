/*
 * Runs the wolf as a state machine in which Update plays the current state and contacts pick the
 * next. From WAITING a touch starts the run, coming within kAttackDistance of targetPos starts the
 * attack, and a deadly touch during either leads to DIE and then DIEING. When the round is at
 * STATE::NONE, a running or attacking wolf goes back to NONE and through IDLE to WAITING.
 */
#include "game/hazards/Wolf.h"

#include "audio/SoundManager.h"
#include "engine/physics/Contact.h"
#include "game/GameControler.h"

namespace inkguard {

std::string Wolf::HazardState() const {
    return std::string(engine::EnumName(state));
}

void Wolf::Awake() {
    const GameControler& game = GameControler::Instance();
    ApplyBodyTuning(
        *this,
        {.gravityScale = game.m_Gravity, .mass = game.WolfMass, .linearDrag = game.WolfLinearDrap});
    // Static until the round falls, so the wolf stays where the stage put it.
    SetBodyType(engine::BodyType::Static);
    state = WOLF_STATE::NONE;
}

void Wolf::Update() {
    switch (state) {
        case WOLF_STATE::NONE:
            state = WOLF_STATE::IDLE;
            break;
        case WOLF_STATE::IDLE:
            SetAnimation("idle", true);
            state = WOLF_STATE::WAITING;
            break;
        // Frees the body only; the change to START_RUN comes from OnContactEnter.
        case WOLF_STATE::WAITING:
            if (RoundIs(STATE::FALLING)) {
                SetBodyType(engine::BodyType::Dynamic);
            }
            break;
        case WOLF_STATE::START_RUN:
            SetAnimation("run", true);
            state = WOLF_STATE::RUNING;
            break;
        case WOLF_STATE::RUNING:
            Run(m_move == WOLF_MOVE::LEFT, GameControler::Instance().WolfVelocity);
            if (RoundIs(STATE::NONE)) {
                state = WOLF_STATE::NONE;
            }
            // Checked last: a wolf within reach attacks even as the round ends.
            if (WithinReach(targetPos, "targetPos", kAttackDistance)) {
                state = WOLF_STATE::ATTACK;
            }
            break;
        // Held for one tick, so the sound and the trace come once per attack while the looping
        // animation goes on in ATTACKING.
        case WOLF_STATE::ATTACK:
            SetAnimation("attack", true);
            SoundManager::Instance().PlaySFX("SoiVo");
            TraceHazard("attack", *this);
            state = WOLF_STATE::ATTACKING;
            break;
        case WOLF_STATE::ATTACKING:
            if (RoundIs(STATE::NONE)) {
                state = WOLF_STATE::NONE;
            }
            break;
        case WOLF_STATE::DIE: {
            // Drawn once, so the trace reports the same animation that plays.
            const char* animation = Draw() <= 4 ? "die" : "die2";
            SetAnimation(animation, false);
            TraceHazard("death", *this, {{"animation", animation}});
            state = WOLF_STATE::DIEING;
            break;
        }
        // Nothing leads out of this state, so the death animation is not started again.
        case WOLF_STATE::DIEING:
            break;
    }
}

void Wolf::OnContactEnter(const engine::Contact& contact) {
    const std::string tag = contact.other ? contact.other->tag : std::string();
    // Moving to DIE at once closes this branch to further touches, so a wolf hit twice bleeds or
    // explodes only once.
    if (TagKills(tag) && (state == WOLF_STATE::RUNING || state == WOLF_STATE::ATTACKING)) {
        // No separate bomb death: the bomb only adds its explosion.
        state = WOLF_STATE::DIE;
        if (tag == "Bomb") {
            Explode(expTemp);
        } else {
            Bleed(bloodTemp, contact);
        }
    }
    // A wolf killed just above is in DIE by now, so the same touch cannot also start a run.
    if (TouchStartsRun(contact) && state == WOLF_STATE::WAITING) {
        state = WOLF_STATE::START_RUN;
    }
}

}  // namespace inkguard
