/*
 * Moves an element from a shifted start to its own place over a set time. OnEnable records the
 * place and shifts the element, Update counts down the delay and then sets the position from the
 * eased progress, and OnDisable puts the element back. They share m_desiredPos, which has to be
 * read while the element is still at home.
 */
#include "ui/LerpFromOffset.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Interpolation.h"

namespace inkguard {

namespace {

// The unit vector of `direction`; zero for a zero (or not finite) one, which normalising would
// turn into NaN.
glm::vec3 Direction(glm::vec3 direction) {
    const float length = glm::length(direction);
    if (!std::isfinite(length) || length <= 0.0f) {
        return glm::vec3(0.0f);
    }
    return direction / length;
}

}  // namespace

float LerpFromOffset::Progress(Effect effect, float t) {
    using namespace engine::Interpolation;
    switch (effect) {
        case Effect::BOUNCE_OUT:
            return BounceOut(t);
        case Effect::ELASTIC_OUT:
            return ElasticOut(t);
        case Effect::LINEAR:
            return t;
        case Effect::CIRCULAR_OUT:
            return CircularOut(t);
        case Effect::CIRCULAR_IN:
            return SineIn(t);
        case Effect::CIRCULAR_IN_OUT:
            return CircularInOut(t);
        case Effect::INVERSE_CIRCULAR_IN_OUT:
            return 0.0f;
    }
    return 0.0f;
}

void LerpFromOffset::OnEnable() {
    m_offset = glm::vec3(0.0f);
    m_desiredPos = glm::vec3(0.0f);
    m_currentTime = 0.0f;
    // An infinite distance times a zero direction would give NaN, so a distance that is not finite
    // counts as 0.
    const float distance = std::isfinite(m_offsetDistance) ? m_offsetDistance : 0.0f;
    m_offset = Direction(m_offsetDirection) * distance;
    m_desiredPos = sceneObject().transform().position();
    sceneObject().transform().SetPosition(m_desiredPos + m_offset);
    placed_ = true;
}

void LerpFromOffset::Update() {
    if (m_delayStart > 0.0f) {
        // The tick that uses up the delay returns too: 0.01 left and a 0.016 tick give -0.006, and
        // the slide begins on the next tick.
        m_delayStart -= engine::Time::deltaTime();
        return;
    }
    m_currentTime += engine::Time::deltaTime();
    auto& transform = sceneObject().transform();
    // Also covers a duration of zero or less, or not a number: home at once.
    if (!(m_currentTime < m_timeToReachPosition)) {
        transform.SetPosition(m_desiredPos);
        return;
    }
    const glm::vec3 start = m_desiredPos + m_offset;
    // With LINEAR and a time of 1.5, a current time of 0.75 gives 0.5, the midpoint between start
    // and home.
    const float a = Progress(m_effect, m_currentTime / m_timeToReachPosition);
    transform.SetPosition(start + (m_desiredPos - start) * a);
}

void LerpFromOffset::OnDisable() {
    // Without this check, a disable with nothing placed would move the element to the zero that
    // m_desiredPos starts with.
    if (placed_) {
        sceneObject().transform().SetPosition(m_desiredPos);
        placed_ = false;
    }
}

}  // namespace inkguard
