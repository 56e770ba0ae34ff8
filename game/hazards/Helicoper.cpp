/*
 * Flies and fires the helicopter through a state machine that Update moves on by at most one state
 * a tick. NONE silences the engine, IDLE starts the idle animation, WAITING holds until the round
 * is FALLING, ATTACK starts the shooting animation and ATTACKING calls Attack on each tick. Attack
 * moves the helicopter, counts timeShoot up and calls BulletFLy when a shot is due. When the round
 * is at STATE::NONE the machine goes back to NONE, so a later FALLING round sets it attacking
 * again.
 */
#include "game/hazards/Helicoper.h"

#include <glm/geometric.hpp>

#include "audio/SoundManager.h"
#include "engine/anim/SkeletalAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/resources/Instantiate.h"
#include "game/Character.h"
#include "game/GameControler.h"

namespace inkguard {

namespace {

// Share of the remaining gap closed per second: 10 units away and with a tick of 0.02 seconds, the
// helicopter moves 0.02 * 10 * 0.5 = 0.1 units, and less as the gap shrinks.
constexpr float kApproachRate = 0.5f;
constexpr float kAimAboveHero = 1.5f;
constexpr float kScatter = 0.1f;
constexpr float kBulletSpeed = 15.0f;

}  // namespace

std::string Helicoper::HazardState() const {
    return std::string(engine::EnumName(state));
}

void Helicoper::WarnMissing(std::string_view what) {
    missing_.Warn(*this, what);
}

void Helicoper::SetAnimation(const char* name, bool loop) {
    if (auto* skeleton = sceneObject().GetComponentInChildren<engine::SkeletalAnimator>()) {
        skeleton->SetAnimation(1, name, loop);
    } else {
        WarnMissing("skeletal animator");
    }
}

void Helicoper::Awake() {
    timeShoot = 0.0f;
}

void Helicoper::OnDisable() {
    // Also runs when the stage is destroyed: the engine loop must not outlive its helicopter.
    if (SoundManager::IsInstanceValid()) {
        SoundManager::Instance().StopSFXHeli();
    }
}

void Helicoper::Update() {
    switch (state) {
        case HELICOPTER_STATE::NONE:
            SoundManager::Instance().StopSFXHeli();
            state = HELICOPTER_STATE::IDLE;
            break;
        case HELICOPTER_STATE::IDLE:
            SetAnimation("idle", true);
            state = HELICOPTER_STATE::WAITING;
            break;
        case HELICOPTER_STATE::WAITING:
            if (GameControler::Instance().m_state == STATE::FALLING) {
                state = HELICOPTER_STATE::ATTACK;
            }
            break;
        case HELICOPTER_STATE::ATTACK:
            SetAnimation("shoot", true);
            TraceHazard("attack", *this);
            state = HELICOPTER_STATE::ATTACKING;
            break;
        case HELICOPTER_STATE::ATTACKING:
            Attack();
            break;
    }
}

void Helicoper::Attack() {
    const GameControler& game = GameControler::Instance();
    // Only the state changes here: the rest of this tick still runs, and the engine sound stops in
    // the NONE case of the next Update at the latest.
    if (game.m_state == STATE::NONE) {
        state = HELICOPTER_STATE::NONE;
    }
    const float dt = engine::Time::deltaTime();
    if (targetMove) {
        const glm::vec3 at = transform().position();
        const glm::vec3 to = targetMove->transform().position();
        transform().SetPosition({at.x + dt * (to.x - at.x) * kApproachRate,
                                 at.y + dt * (to.y - at.y) * kApproachRate, 0.0f});
    } else {
        WarnMissing("targetMove");
    }
    timeShoot += dt;
    // The timer restarts from zero and drops the overshoot: with SpeedShot at 1.0 and ticks of 0.3
    // seconds, each shot comes after four ticks, at 1.2 seconds.
    if (timeShoot > game.SpeedShot) {
        // The sound is switched only when a shot is due, so it starts with the first shot and not
        // with the flight.
        if (game.m_state == STATE::FALLING) {
            SoundManager::Instance().PlaySFXHeli();
        } else {
            SoundManager::Instance().StopSFXHeli();
        }
        BulletFLy();
        timeShoot = 0.0f;
    }
}

void Helicoper::BulletFLy() {
    const Character* hero =
        BulletTarget ? BulletTarget->GetComponentInChildren<Character>() : nullptr;
    if (!hero) {
        WarnMissing("Character under BulletTarget");
        return;
    }
    if (!gun || !bullet || !IKGun) {
        WarnMissing(!gun ? "gun" : !bullet ? "bullet" : "IKGun");
        return;
    }
    const glm::vec3 heroAt = hero->transform().position();
    IKGun->transform().SetPosition({heroAt.x, heroAt.y + kAimAboveHero, heroAt.z});

    // The copy is placed beside the helicopter, not under it, so the helicopter's later moves do
    // not carry the bullet along.
    engine::SceneObject& shot = engine::Instantiate(*bullet, sceneObject().parent());
    shot.SetActive(true);
    const glm::vec3 muzzle = gun->transform().position();
    // The scatter moves only the starting point; the aim below uses the unscattered muzzle, so the
    // course is shifted up or down but not turned.
    shot.transform().SetPosition(
        {muzzle.x, muzzle.y + engine::Random::Range(-kScatter, kScatter), muzzle.z});
    shot.transform().SetRotation(gun->transform().rotation());

    // Depth only orders drawing: the aim is taken in the plane.
    const glm::vec2 aim = glm::vec2(IKGun->transform().position()) - glm::vec2(muzzle);
    // An aim of (3, 4) has length 5 and gives a velocity of (9, 12). A zero aim has no direction
    // to normalize, so it gives zero velocity.
    const glm::vec2 velocity =
        glm::dot(aim, aim) > 0.0f ? glm::normalize(aim) * kBulletSpeed : glm::vec2(0.0f);
    if (auto* body = shot.GetComponent<engine::PhysicsBody>()) {
        body->SetVelocity(velocity);
        body->SetMass(GameControler::Instance().HeliBulletMass);
    } else {
        WarnMissing("physics body on its bullet");
    }
    const glm::vec3 at = shot.transform().position();
    TraceHazard("shot", *this);
    TraceHazard("spawn", *this,
                {{"object", shot.name},
                 {"position", {at.x, at.y}},
                 {"velocity", {velocity.x, velocity.y}}});
}

}  // namespace inkguard
