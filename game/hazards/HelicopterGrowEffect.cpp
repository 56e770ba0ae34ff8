/*
 * Runs a timed growth: OnEnable zeroes the clock and stores the world rotation, then Update spins
 * and scales the object until the clock passes the duration. From then on each Update writes the
 * stored rotation and the full size again, so a change made to either elsewhere does not last.
 */
#include "game/hazards/HelicopterGrowEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Interpolation.h"

namespace inkguard {

void HelicopterGrowEffect::SetScale(float scale) {
    transform().localScale = glm::vec3(scale);
}

void HelicopterGrowEffect::OnEnable() {
    m_currentTime = 0.0f;
    SetScale(m_timeToReachDesiredScale > 0.0f ? 0.0f : m_desiredScale);
    startingRotation = transform().rotation();
}

void HelicopterGrowEffect::Update() {
    const float dt = engine::Time::deltaTime();
    m_currentTime += dt;
    // A duration of zero or less (even on a tick of no time) is over before it starts.
    if (m_timeToReachDesiredScale > 0.0f && m_currentTime <= m_timeToReachDesiredScale) {
        // With the default values this is 10 * 2 = 20 degrees per second, or 0.4 degrees in a tick
        // of 0.02 seconds.
        const float degrees = m_rotationAngle * m_rotationSpeed * dt;
        transform().localRotation =
            transform().localRotation *
            glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
        SetScale(m_desiredScale *
                 engine::Interpolation::ElasticInOut(m_currentTime / m_timeToReachDesiredScale));
        return;
    }
    transform().SetRotation(startingRotation);
    SetScale(m_desiredScale);
}

}  // namespace inkguard
