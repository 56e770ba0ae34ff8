#pragma once

#include <array>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/EnumNames.h"
#include "game/hazards/Hazard.h"

namespace inkguard {

enum class HELICOPTER_STATE : int { NONE = 0, IDLE = 1, WAITING = 2, ATTACK = 3, ATTACKING = 4 };

// The helicopter: from the line's release until the round is judged it eases toward
// targetMove and fires a bullet every SpeedShot seconds (strictly more than that since the
// last), straight at a point 1.5 units above the hero, from the gun's muzzle. Its looping
// engine sound plays while it shoots in a falling round and stops when the round is judged,
// when it is disabled and when its stage goes.
class Helicoper : public engine::Behaviour, public Hazard {
public:
    // Where it flies to while attacking.
    engine::Ref<engine::SceneObject> targetMove;
    // The muzzle: the bullets' start position and rotation.
    engine::Ref<engine::SceneObject> gun;
    // The bullet template (physics body, HeliBullet), inactive.
    engine::Ref<engine::SceneObject> bullet;
    // The hero is the first Character on or below it.
    engine::Ref<engine::SceneObject> BulletTarget;
    // The aim point; each shot moves it above the hero.
    engine::Ref<engine::SceneObject> IKGun;
    float timeShoot = 0.0f;
    HELICOPTER_STATE state = HELICOPTER_STATE::NONE;

    std::string_view HazardKind() const override { return "Helicoper"; }
    std::string HazardState() const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Attack();
    void BulletFLy();
    void SetAnimation(const char* name, bool loop);
    // Warns, once for each `what`, that the template lacks it.
    void WarnMissing(std::string_view what);

    MissingPieces missing_;
};

}  // namespace inkguard

template <>
struct engine::EnumNames<inkguard::HELICOPTER_STATE> {
    static constexpr std::array<std::string_view, 5> names{"NONE", "IDLE", "WAITING", "ATTACK",
                                                           "ATTACKING"};
};
