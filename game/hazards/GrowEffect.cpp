/*
 * Animates an object's scale: OnEnable rewinds the clock and sets the starting size, then Update
 * spends any delay and turns elapsed time into an eased share of the desired scale.
 */
#include "game/hazards/GrowEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Interpolation.h"

namespace inkguard {

void GrowEffect::SetScale(float scale) {
    transform().localScale = glm::vec3(scale);
}

void GrowEffect::OnEnable() {
    m_currentTime = 0.0f;
    const bool instant = m_timeToReachDesiredScale <= 0.0f && m_timeToDelayStart <= 0.0f;
    SetScale(instant ? m_desiredScale : 0.0f);
}

void GrowEffect::Update() {
    const float dt = engine::Time::deltaTime();
    if (m_timeToDelayStart > 0.0f) {
        // The delay is used up in the field itself and OnEnable does not restore it. The tick that
        // finishes it also returns, so growth begins one tick later.
        m_timeToDelayStart -= dt;
        return;
    }
    if (m_timeToReachDesiredScale <= 0.0f) {
        SetScale(m_desiredScale);
        return;
    }
    m_currentTime += dt;
    if (m_currentTime > m_timeToReachDesiredScale) {
        return;
    }
    // The divisor is above zero here, since durations of zero or less returned earlier.
    const float t = m_currentTime / m_timeToReachDesiredScale;
    float eased = 0.0f;
    switch (m_interpolationEffect) {
        case Effect::BOUNCE_IN_OUT:
            eased = engine::Interpolation::BounceInOut(t);
            break;
        case Effect::ELASTIC_IN_OUT:
            eased = engine::Interpolation::ElasticInOut(t);
            break;
        case Effect::LINEAR:
            eased = engine::Interpolation::Linear(t);
            break;
        case Effect::CIRCULAR_IN_OUT:
            eased = engine::Interpolation::CircularInOut(t);
            break;
        default:
            return;
    }
    SetScale(m_desiredScale * eased);
}

}  // namespace inkguard
