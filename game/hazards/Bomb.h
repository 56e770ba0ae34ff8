#pragma once

#include <string>

#include "engine/anim/SkeletalAnimator.h"
#include "engine/core/Behaviour.h"
#include "game/hazards/Hazard.h"

namespace inkguard {

// A bomb with a lit fuse: held still while the player draws, it drops on release and explodes
// once on the hero or an enemy, never on the line or a wall. The spent bomb stays, frozen and
// without working colliders, its animation no longer "idle".
class Bomb : public engine::Behaviour, public Hazard {
public:
    std::string_view HazardKind() const override { return "Bomb"; }
    // Its animation: "idle" while armed, "explosion" once spent.
    std::string HazardState() const override;

    // Plays animName once on the bomb's skeleton, replacing what plays.
    void ChangeAnim(const std::string& animName);

protected:
    void Awake() override;
    void Update() override;
    void OnContactEnter(const engine::Contact& contact) override;

private:
    engine::SkeletalAnimator* animator() const;
    void Explode();
    // Makes the collider a disabled trigger; warns, naming what is missing, when it is absent.
    void Disarm(engine::Collider* collider, const char* which);
};

}  // namespace inkguard
