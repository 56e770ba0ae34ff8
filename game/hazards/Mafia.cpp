/*
 * Plays the gunman's single attack and his death, and moves him along with the object he stands
 * on. Each Update first runs StepState for the current state, then RideAlong, which works in every
 * state, even after death. OnContactEnter only sets the next state, apart from spawning a bomb's
 * explosion, and StepState then starts the animation. The shot runs as a routine beside the state
 * machine. Awake must come first, since it tunes the bullet, freezes the body and records where
 * the support stands.
 */
#include "game/hazards/Mafia.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "audio/SoundDefine.h"
#include "audio/SoundManager.h"
#include "engine/anim/SkeletalAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsBody.h"
#include "game/GameControler.h"

namespace inkguard {

namespace {

// Seconds between the start of the attack animation and the bullet's launch.
constexpr double kShotDelay = 0.2;
// The furthest a gunman follows what he stands on in one tick.
constexpr float kRideStep = 0.03f;

bool OneOf(const std::string& tag, std::initializer_list<std::string_view> tags) {
    for (std::string_view t : tags) {
        if (tag == t) {
            return true;
        }
    }
    return false;
}

// Draws 0 to 9: the lower half picks the first of two variants.
bool FirstOfTwo() {
    return engine::Random::Range(0, 10) <= 4;
}

}  // namespace

std::string Mafia::HazardState() const {
    return std::string(engine::EnumName(state));
}

engine::SkeletalAnimator* Mafia::animator() const {
    return sceneObject().GetComponentInChildren<engine::SkeletalAnimator>();
}

void Mafia::WarnMissing(std::string_view what) {
    missing_.Warn(*this, what);
}

void Mafia::SetAnimation(const char* name, bool loop) {
    if (engine::SkeletalAnimator* skeleton = animator()) {
        skeleton->SetAnimation(1, name, loop);
    } else {
        WarnMissing("skeletal animator");
    }
}

// The mass and gravity settings go to the bullet's body, not to the gunman's own, which is only
// made static here. Missing pieces are warned about and skipped, so the gunman still reaches IDLE.
void Mafia::Awake() {
    const GameControler& game = GameControler::Instance();
    engine::PhysicsBody* bulletBody =
        bullet ? bullet->GetComponent<engine::PhysicsBody>() : nullptr;
    if (bulletBody) {
        bulletBody->SetMass(game.MafiaMass);
        bulletBody->SetGravityScale(game.m_Gravity);
    } else {
        WarnMissing(bullet ? "physics body on its bullet" : "bullet");
    }
    if (bullet && m_attack == MAFIA_ATTACK::RIGHT) {
        // World rotation, so a gunman mirrored by his stage still fires a bullet facing right.
        bullet->transform().SetRotation(
            glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    if (auto* body = sceneObject().GetComponent<engine::PhysicsBody>()) {
        body->SetBodyType(engine::BodyType::Static);
    } else {
        WarnMissing("physics body");
    }
    state = MAFIA_STATE::IDLE;
    // RideAlong measures from this position; without it the first tick would take the support's
    // distance from the stored posStartMove as movement.
    if (StandOnObject) {
        posStartMove = StandOnObject->transform().position();
    }
}

void Mafia::Update() {
    StepState();
    RideAlong();
}

void Mafia::StepState() {
    switch (state) {
        // NONE is an end state here: a gunman whose round is over does not go back to idling,
        // though a deadly touch can still move him to a death state.
        case MAFIA_STATE::NONE:
        case MAFIA_STATE::DIEING:
            break;
        case MAFIA_STATE::IDLE:
            SetAnimation("idle", true);
            state = MAFIA_STATE::WAITING;
            break;
        // The body turns dynamic but the state stays: the attack waits for OnContactEnter to
        // report a wall or the drawn line.
        case MAFIA_STATE::WAITING:
            if (GameControler::Instance().m_state == STATE::FALLING) {
                if (auto* body = sceneObject().GetComponent<engine::PhysicsBody>()) {
                    body->SetBodyType(engine::BodyType::Dynamic);
                }
            }
            break;
        // Left in the same tick, and no later state leads back to WAITING, so only one shot is
        // ever started.
        case MAFIA_STATE::ATTACK:
            SetAnimation("attack", false);
            TraceHazard("attack", *this);
            StartRoutine(BulletFLy());
            state = MAFIA_STATE::ATTACKING;
            break;
        case MAFIA_STATE::ATTACKING:
            if (GameControler::Instance().m_state == STATE::NONE) {
                state = MAFIA_STATE::NONE;
            }
            break;
        // The name is drawn once so that the animation and the trace agree, and DIEING then keeps
        // later ticks from starting it again.
        case MAFIA_STATE::DIE: {
            const char* name = FirstOfTwo() ? "die" : "die2";
            SetAnimation(name, false);
            TraceHazard("death", *this, {{"animation", name}});
            state = MAFIA_STATE::DIEING;
            break;
        }
        case MAFIA_STATE::DIE_BOMB: {
            const char* name = FirstOfTwo() ? "die_boom1" : "die_boom2";
            SetAnimation(name, false);
            TraceHazard("death", *this, {{"animation", name}});
            state = MAFIA_STATE::DIEING;
            break;
        }
    }
}

void Mafia::RideAlong() {
    if (!StandOnObject) {
        return;
    }
    const glm::vec3 now = StandOnObject->transform().position();
    const glm::vec3 delta = now - posStartMove;
    // Updated even when the step below is cut short, so the part beyond the limit is dropped and
    // not caught up later.
    posStartMove = now;
    const float length = glm::length(delta);
    if (length == 0.0f) {
        return;
    }
    const glm::vec3 from = transform().position();
    // A support that moved 0.02 takes him the full 0.02; one that moved 0.05 takes him 0.03 in the
    // same direction, and he falls 0.02 behind.
    transform().SetPosition(length > kRideStep ? from + delta / length * kRideStep : from + delta);
}

// The state is not checked after the wait, so a gunman hit during the delay still fires. The
// bullet is the referenced object itself and not a copy, and without a bulletStartPos it leaves
// from where it already is.
engine::Routine Mafia::BulletFLy() {
    co_await engine::Wait::Seconds{kShotDelay};
    SoundManager::Instance().PlaySFX(SoundDefine::k_Mafia);
    if (!bullet) {
        WarnMissing("bullet");
        co_return;
    }
    if (bulletStartPos) {
        bullet->transform().SetPosition(bulletStartPos->transform().position());
    } else {
        WarnMissing("bulletStartPos");
    }
    // Activated only after it has been placed, so it does not appear at its old position first.
    bullet->SetActive(true);
    const float speed = GameControler::Instance().MafiaSpeed;
    const glm::vec2 velocity(m_attack == MAFIA_ATTACK::RIGHT ? speed : -speed, 0.0f);
    // No warning in the other case, because Awake has already given one for a bullet without a
    // body.
    if (auto* body = bullet->GetComponent<engine::PhysicsBody>()) {
        body->SetVelocity(velocity);
    }
    const glm::vec3 at = bullet->transform().position();
    TraceHazard("shot", *this);
    TraceHazard("spawn", *this,
                {{"object", bullet->name},
                 {"position", {at.x, at.y}},
                 {"velocity", {velocity.x, velocity.y}}});
}

void Mafia::OnContactEnter(const engine::Contact& contact) {
    if (!contact.other) {
        return;
    }
    const std::string& tag = contact.other->tag;
    // Every state but DIEING lets him be killed, so he can also die while idle or before the line
    // is released.
    if (state != MAFIA_STATE::DIEING &&
        OneOf(tag, {"ObjectTouchDie", "Blood", "Bomb", "Cannon", "Rock"})) {
        state = MAFIA_STATE::DIE;
        if (tag == "Bomb") {
            state = MAFIA_STATE::DIE_BOMB;
            Explode();
        }
    }
    if (OneOf(tag, {"Wall", "ObjectDraw"}) && state == MAFIA_STATE::WAITING) {
        state = MAFIA_STATE::ATTACK;
    }
}

// The gunman's own death does not depend on this: with the template missing there is a warning and
// no explosion, but DIE_BOMB is already set.
void Mafia::Explode() {
    if (!expTemp) {
        WarnMissing("expTemp");
        return;
    }
    if (!SpawnEffect(*expTemp, sceneObject(), FirstOfTwo() ? "exp_2" : "exp_3")) {
        WarnMissing("skeletal animator on expTemp");
    }
}

}  // namespace inkguard
