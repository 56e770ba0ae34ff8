/*
 * Drives the car as a state machine. Update does the work of one state per tick, and
 * OnContactEnter supplies the two transitions that come from touches: WAITING to START_RUN and
 * RUNING to DIE. Awake applies the tuning values to the body before the cycle begins.
 */
#include "game/hazards/Car.h"

#include "audio/SoundManager.h"
#include "engine/physics/Contact.h"
#include "game/GameControler.h"

namespace inkguard {

std::string Car::HazardState() const {
    return std::string(engine::EnumName(state));
}

void Car::Awake() {
    state = CAR_STATE::NONE;
    const GameControler& game = GameControler::Instance();
    ApplyBodyTuning(
        *this,
        {.gravityScale = game.m_Gravity, .mass = game.CarMass, .linearDrag = game.CarLinearDrap});
}

void Car::Update() {
    switch (state) {
        case CAR_STATE::NONE:
            state = CAR_STATE::IDLE;
            break;
        case CAR_STATE::IDLE:
            SetBodyType(engine::BodyType::Static);
            SetAnimation("idle", true);
            state = CAR_STATE::WAITING;
            break;
        case CAR_STATE::WAITING:
            if (RoundIs(STATE::FALLING)) {
                // Releasing the body does not start the run: the state stays WAITING, which
                // OnContactEnter requires before it accepts the starting touch.
                SetBodyType(engine::BodyType::Dynamic);
            }
            break;
        case CAR_STATE::START_RUN:
            SetAnimation("run", true);
            SoundManager::Instance().PlaySFX("car");
            state = CAR_STATE::RUNING;
            break;
        case CAR_STATE::RUNING:
            Run(m_move == CAR_MOVE::LEFT, GameControler::Instance().CarVelocity);
            if (RoundIs(STATE::NONE)) {
                // The next two ticks pass through NONE and IDLE, where the body is made Static
                // again.
                state = CAR_STATE::NONE;
            }
            break;
        case CAR_STATE::DIE:
            SetAnimation("die", false);
            TraceHazard("death", *this, {{"animation", "die"}});
            state = CAR_STATE::DIEING;
            break;
        case CAR_STATE::DIEING:
            break;
    }
}

void Car::OnContactEnter(const engine::Contact& contact) {
    // One contact cannot fire both tests, since this one needs RUNING and leaves DIE while the
    // next needs WAITING.
    if (contact.other && contact.other->tag == "ObjectTouchDie" && state == CAR_STATE::RUNING) {
        state = CAR_STATE::DIE;
    }
    if (TouchStartsRun(contact) && state == CAR_STATE::WAITING) {
        state = CAR_STATE::START_RUN;
    }
}

}  // namespace inkguard
