#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>

#include "engine/anim/SkeletalAnimator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CompositeCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "game/CHAR_STATUS.h"

namespace inkguard {

// Whether the animation name holds `part`: "idle" means alive, "lose" dead, as the hero's
// animations are named.
inline bool AnimationIs(std::string_view animation, std::string_view part) {
    return animation.find(part) != std::string_view::npos;
}

// The hero the player must protect. Alive while its animation name contains "idle"; a
// deadly contact switches it to a "lose/" animation and freezes it where it was hit. It
// decides, for every kind of contact, whether and how it dies; the stage judges the round by
// its animation name.
class Character : public engine::Behaviour {
public:
    // Effect templates (skeletal animations), kept inactive in the hero's template.
    engine::Ref<engine::SceneObject> expTemp;
    engine::Ref<engine::SceneObject> bloodTemp;
    // The object the hero stands on and follows, and where it was last seen.
    engine::Ref<engine::SceneObject> StandONObject;
    glm::vec3 startStandONObjectMove{0.0f};
    CHAR_STATUS status = CHAR_STATUS::NORMAL;

    // Track 0 plays `animName`, replacing what plays.
    void ChangeAnim(const std::string& animName, bool loop);
    // Wears the hair and body skins of these indices (0 and below: the default ones).
    void ChangeSkin(int hair, int body);
    void SetStatus(CHAR_STATUS pStatus) { status = pStatus; }
    // What track 0 plays now ("" without an animator).
    std::string CurrentAnimation() const;

    engine::SkeletalAnimator* animator() const;

protected:
    void Awake() override;
    void Update() override;
    void OnContactEnter(const engine::Contact& contact) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool Reacts() const;
    void Die(const std::string& animation, bool loop);
    void Bleed(const engine::Contact& contact, bool onHero, const char* animation);
    void Explode();
    std::string IdleAnimation() const;
    std::string BleedingDeath() const;
    std::string BlastDeath() const;
    engine::PhysicsBody* body() const;
    engine::CompositeCollider* composite() const;
};

}  // namespace inkguard
