#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/anim/SkeletalAnimator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "game/hazards/Ballistic.h"
#include "game/hazards/Hazard.h"

namespace inkguard {

// A cannon that fires one ball on release: 0.5 s later it plays "fire" and booms, 0.1 s after
// that the ball leaves on the arc that, at `angle` above the horizontal, passes through the aim
// point. The aim point is an aiming handle: the ball leaves m_Gravity / 2 times the textbook
// speed while it falls at m_Gravity times gravity, so stages place it by play. An aim the angle
// cannot reach is refused with a warning naming the cannon, and the ball stays home.
class Cannon : public engine::Behaviour, public Hazard {
public:
    std::string_view HazardKind() const override { return "Cannon"; }
    // "IDLE" until the release, "FIRING" through the shot sequence, "SPENT" after it.
    std::string HazardState() const override;

    // The cannon's skeleton.
    engine::Ref<engine::SkeletalAnimator> body;
    // The ball's body; its object waits inactive at the muzzle.
    engine::Ref<engine::PhysicsBody> cannonballInstance;
    // Launch angle above the horizontal, in degrees.
    float angle = 45.0f;
    // The aim point the arc passes through.
    engine::Ref<engine::SceneObject> pointDestinationBullet;
    // The shot sequence has started; never cleared.
    bool m_isShoot = false;

    // Launches the ball toward `point` (world): activates it and sets its velocity. Refused,
    // with a warning naming the cannon, when no arc at `angle` reaches the point.
    void FireCannonAtPoint(glm::vec3 point);
    // The launch velocity toward `destination` at `angle` degrees from this cannon's position,
    // depth ignored; none when the formula has no real, finite result.
    std::optional<glm::vec3> BallisticVelocity(glm::vec3 destination, float angleDegrees) const;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine SetAnim();
    BallisticSolution Solve(glm::vec3 destination, float angleDegrees) const;
    bool spent_ = false;
};

}  // namespace inkguard
