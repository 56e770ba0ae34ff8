#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"

namespace inkguard {

// Grows its object from nothing to m_desiredScale (elastic, unclamped) each time it is
// activated, spinning it about its depth axis at m_rotationAngle × m_rotationSpeed degrees
// per second meanwhile; afterwards it holds the rotation it had at activation and the full
// size. A duration of zero or less shows the object at full size at once.
class HelicopterGrowEffect : public engine::Behaviour {
public:
    float m_desiredScale = 1.0f;
    float m_timeToReachDesiredScale = 1.0f;
    float m_rotationSpeed = 2.0f;
    // Degrees; the spin rate is this times m_rotationSpeed, per second.
    float m_rotationAngle = 10.0f;
    float m_currentTime = 0.0f;
    // The world rotation at activation, restored when the growth is over.
    glm::quat startingRotation{1.0f, 0.0f, 0.0f, 0.0f};

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetScale(float scale);
};

}  // namespace inkguard
