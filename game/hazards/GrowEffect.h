#pragma once

#include <array>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/resources/EnumNames.h"

namespace inkguard {

// Grows its object from nothing to m_desiredScale each time it is activated, after a start
// delay that is spent only once. The scale follows the easing unclamped (bounce and elastic
// overshoot) and is left as the last tick within the duration set it. A duration of zero or
// less shows the object at full size at once.
class GrowEffect : public engine::Behaviour {
public:
    enum class Effect : int {
        BOUNCE_IN_OUT = 0,
        ELASTIC_IN_OUT = 1,
        LINEAR = 2,
        CIRCULAR_IN_OUT = 3
    };

    float m_desiredScale = 1.0f;
    float m_timeToReachDesiredScale = 1.0f;
    // Counts down before the first growth; later activations grow at once.
    float m_timeToDelayStart = 0.0f;
    Effect m_interpolationEffect = Effect::ELASTIC_IN_OUT;
    float m_currentTime = 0.0f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetScale(float scale);
};

}  // namespace inkguard

template <>
struct engine::EnumNames<inkguard::GrowEffect::Effect> {
    static constexpr std::array<std::string_view, 4> names{"BOUNCE_IN_OUT", "ELASTIC_IN_OUT",
                                                           "LINEAR", "CIRCULAR_IN_OUT"};
};
