/*
 * Derives what a state's curves imply: its length, taken from the latest key and 0 without curves,
 * and the number of values per key, which JSON reading and writing share.
 */
#include "engine/anim/AnimatorState.h"

#include <algorithm>

namespace engine {

float AnimatorState::Duration() const {
    float duration = 0.0f;
    for (const StateCurve& curve : curves) {
        duration = std::max(duration, curve.keys.EndTime());
    }
    return duration;
}

std::size_t ValueCount(StateProperty property) {
    switch (property) {
        case StateProperty::Rotation:
            return 1;
        case StateProperty::Color:
            return 4;
        default:
            return 2;
    }
}

}  // namespace engine
