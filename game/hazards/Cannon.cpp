/*
 * Fires a single ball through a timed routine. Awake tunes the waiting ball, Update starts SetAnim
 * when the round reaches FALLING, and SetAnim plays the shot and passes the aim point to
 * FireCannonAtPoint. The velocity comes from Solve, which wraps SolveBallistic with this cannon's
 * position and the current gravity. m_isShoot and spent_ mark the start and the end of the
 * sequence, and HazardState reads both.
 */
#include "game/hazards/Cannon.h"

#include <glm/geometric.hpp>

#include "audio/SoundDefine.h"
#include "audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "game/GameControler.h"
#include "game/hazards/Ballistic.h"

namespace inkguard {

namespace {

// The ball leaves about 0.5 + 0.1 = 0.6 s after the sequence starts.
constexpr double kBeforeFire = 0.5;
constexpr double kBeforeLaunch = 0.1;

// SolveBallistic wants the strength of gravity as a positive number, so the vector's length is
// used; a negative y would make an ordinary shot fail its check.
float Gravity() {
    return glm::length(engine::Physics2D::gravity());
}

}  // namespace

std::string Cannon::HazardState() const {
    if (!m_isShoot) {
        return "IDLE";
    }
    return spent_ ? "SPENT" : "FIRING";
}

void Cannon::Awake() {
    if (!cannonballInstance) {
        engine::Log::Warning("Cannon on '{}' has no cannonballInstance; it has nothing to fire",
                             PathInStage(*this));
        return;
    }
    const GameControler& game = GameControler::Instance();
    cannonballInstance->SetGravityScale(game.m_Gravity);
    cannonballInstance->SetMass(game.CanonMass);
    cannonballInstance->SetAngularDrag(game.CanonRotationDrag);
    // The line is thin and dynamic: only a bullet cannot pass through it between two steps.
    cannonballInstance->SetBullet(true);
}

void Cannon::Update() {
    if (GameControler::Instance().m_state == STATE::FALLING && !m_isShoot) {
        StartRoutine(SetAnim());
    }
}

engine::Routine Cannon::SetAnim() {
    // Set before the first wait, so Update does not start a second sequence while this one is
    // pending. The round state is not looked at again after this point.
    m_isShoot = true;
    co_await engine::Wait::Seconds{kBeforeFire};
    if (body) {
        body->SetAnimation(0, "fire", false);
    } else {
        engine::Log::Warning("Cannon on '{}' has no body to play \"fire\"", PathInStage(*this));
    }
    SoundManager::Instance().PlaySFX(SoundDefine::k_Cannon);
    TraceHazard("shot", *this);
    co_await engine::Wait::Seconds{kBeforeLaunch};
    if (pointDestinationBullet) {
        FireCannonAtPoint(pointDestinationBullet->transform().position());
    } else {
        engine::Log::Warning("Cannon on '{}' has no pointDestinationBullet; it does not fire",
                             PathInStage(*this));
    }
    // Reached even when the aim point is missing or refused, so "SPENT" means that the sequence is
    // over, not that a ball flew.
    spent_ = true;
}

BallisticSolution Cannon::Solve(glm::vec3 destination, float angleDegrees) const {
    const glm::vec3 from = transform().position();
    // The speed factor is half the tuned gravity, so 3 gives 1.5. It is read at each solve,
    // whereas the ball's gravity scale is set once in Awake.
    return SolveBallistic({from.x, from.y}, {destination.x, destination.y}, angleDegrees, Gravity(),
                          GameControler::Instance().m_Gravity / 2.0f);
}

std::optional<glm::vec3> Cannon::BallisticVelocity(glm::vec3 destination,
                                                   float angleDegrees) const {
    // Uses the same Solve as the shot, so passing `angle` gives the velocity FireCannonAtPoint
    // would set, speed factor included.
    const BallisticSolution solution = Solve(destination, angleDegrees);
    if (!solution.velocity) {
        return std::nullopt;
    }
    return glm::vec3(*solution.velocity, 0.0f);
}

void Cannon::FireCannonAtPoint(glm::vec3 point) {
    // Returns quietly because Awake has already warned about the missing ball.
    if (!cannonballInstance) {
        return;
    }
    const BallisticSolution solution = Solve(point, angle);
    if (!solution.velocity) {
        engine::Log::Warning("Cannon on '{}' does not fire: {}", PathInStage(*this),
                             solution.fault);
        return;
    }
    cannonballInstance->sceneObject().SetActive(true);
    cannonballInstance->SetVelocity(*solution.velocity);
    TraceHazard("spawn", *this, {{"velocity", {solution.velocity->x, solution.velocity->y}}});
}

}  // namespace inkguard
