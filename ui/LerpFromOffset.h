#pragma once

#include <glm/glm.hpp>

#include <array>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/resources/EnumNames.h"

namespace inkguard {

// Slides its object into its place from an offset each time it is activated, along an easing
// curve (unclamped: bounce and elastic pass the place and come back), after a start delay that
// is spent only once. Deactivating it mid-slide puts it back in its place, so an element shown
// and hidden in one tick never drifts by its offset. A zero direction means no slide at all.
class LerpFromOffset : public engine::Behaviour {
public:
    enum class Effect : int {
        BOUNCE_OUT = 0,
        ELASTIC_OUT = 1,
        LINEAR = 2,
        CIRCULAR_OUT = 3,
        CIRCULAR_IN = 4,
        CIRCULAR_IN_OUT = 5,
        // No curve: the element waits at its offset for the whole time, then jumps home.
        INVERSE_CIRCULAR_IN_OUT = 6
    };

    Effect m_effect = Effect::LINEAR;
    glm::vec3 m_offsetDirection{0.0f};
    float m_offsetDistance = 1.0f;
    float m_timeToReachPosition = 1.5f;
    float m_delayStart = 1.5f;
    glm::vec3 m_offset{0.0f};
    glm::vec3 m_desiredPos{0.0f};
    float m_currentTime = 0.0f;

    // The progress the effect gives at normalised time t (INVERSE_CIRCULAR_IN_OUT: 0).
    static float Progress(Effect effect, float t);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    bool placed_ = false;
};

}  // namespace inkguard

template <>
struct engine::EnumNames<inkguard::LerpFromOffset::Effect> {
    static constexpr std::array<std::string_view, 7> names{"BOUNCE_OUT",
                                                           "ELASTIC_OUT",
                                                           "LINEAR",
                                                           "CIRCULAR_OUT",
                                                           "CIRCULAR_IN",
                                                           "CIRCULAR_IN_OUT",
                                                           "INVERSE_CIRCULAR_IN_OUT"};
};
