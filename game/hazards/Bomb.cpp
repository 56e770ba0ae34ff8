/*
 * Drives a bomb whose current animation doubles as its state. Awake applies the tuning, Update
 * frees the body while the round is FALLING and the animation is "idle", and a touch by the hero
 * or an enemy leads to Explode. Explode switches the animation first, and both Update and
 * OnContactEnter read that name to leave a spent bomb alone.
 */
#include "game/hazards/Bomb.h"

#include "audio/SoundDefine.h"
#include "audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PolygonCollider.h"
#include "game/GameControler.h"

namespace inkguard {

namespace {

constexpr const char* kArmed = "idle";
constexpr const char* kSpent = "explosion";

}  // namespace

engine::SkeletalAnimator* Bomb::animator() const {
    return sceneObject().GetComponentInChildren<engine::SkeletalAnimator>();
}

std::string Bomb::HazardState() const {
    const engine::SkeletalAnimator* skeleton = animator();
    return skeleton ? skeleton->CurrentName(0) : std::string{};
}

void Bomb::ChangeAnim(const std::string& animName) {
    if (engine::SkeletalAnimator* skeleton = animator()) {
        skeleton->SetAnimation(0, animName, false);
    }
}

void Bomb::Awake() {
    const GameControler& game = GameControler::Instance();
    // The tuning is read once, at waking; by default that is gravity scale 3, mass 1 and angular
    // drag 0.05.
    ApplyBodyTuning(*this, {.gravityScale = game.m_Gravity,
                            .mass = game.BomMass,
                            .angularDrag = game.BOMRotationDrap});
    // With no animator HazardState returns an empty string, which never equals "idle", so Update
    // never frees the body.
    if (!animator()) {
        engine::Log::Warning("Bomb on '{}' has no skeletal animator; it never drops",
                             PathInStage(*this));
    }
}

void Bomb::Update() {
    // The animation test matters after the blast as well: without it, the next update in FALLING
    // would make the body dynamic again and undo the freeze in Explode.
    if (GameControler::Instance().m_state != STATE::FALLING || HazardState() != kArmed) {
        return;
    }
    if (auto* body = sceneObject().GetComponent<engine::PhysicsBody>()) {
        body->SetBodyType(engine::BodyType::Dynamic);
    }
}

void Bomb::OnContactEnter(const engine::Contact& contact) {
    if (GameControler::Instance().m_state != STATE::FALLING || !contact.other) {
        return;
    }
    const std::string& tag = contact.other->tag;
    if (tag != "Player" && tag != "Enemy") {
        return;
    }
    // Two touches can arrive from one step; the second finds the bomb spent.
    if (HazardState() == kSpent) {
        return;
    }
    Explode();
}

void Bomb::Explode() {
    ChangeAnim(kSpent);
    SoundManager::Instance().PlaySFX(SoundDefine::k_Bomb);
    if (auto* body = sceneObject().GetComponent<engine::PhysicsBody>()) {
        body->SetBodyType(engine::BodyType::Static);
    }
    // Disarm sets the flags to fixed values instead of toggling them, so a collider found by both
    // lookups still ends up disabled.
    Disarm(sceneObject().GetComponent<engine::Collider>(), "collider");
    Disarm(sceneObject().GetComponent<engine::PolygonCollider>(), "polygon collider");
    TraceHazard("explosion", *this);
}

void Bomb::Disarm(engine::Collider* collider, const char* which) {
    if (!collider) {
        engine::Log::Warning("Bomb on '{}' has no {} to disarm", PathInStage(*this), which);
        return;
    }
    collider->SetTrigger(true);
    collider->SetEnabled(false);
}

}  // namespace inkguard
