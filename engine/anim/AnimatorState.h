#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Keyframes.h"
#include "engine/resources/EnumNames.h"

namespace engine {

// What a StateCurve drives on its target: position and scale keys are [x, y] added to and
// multiplying the target's resting pose, rotation keys are degrees about z added to it,
// colour keys [r, g, b, a] replace the colour of its ShapeRenderer or SegmentRenderer.
enum class StateProperty { Position, Rotation, Scale, Color };

struct StateCurve {
    // Path of the target below the animator's object ("" or "." is the object itself).
    std::string target;
    StateProperty property = StateProperty::Position;
    // Keys of 2 (position, scale), 1 (rotation) or 4 (colour) values; the rest are zero.
    Keyframes<4> keys;
};

// A named state of a StateAnimator: optionally a skeletal animation for the SkeletalAnimator
// on the same object, plus curves over the object's own tree. It lasts until its last key;
// `loop` repeats the curves (and the skeletal animation).
struct AnimatorState {
    std::string name;
    std::string animation;
    int track = 0;
    bool loop = false;
    std::vector<StateCurve> curves;

    float Duration() const;
};

// Values a key of this property holds.
std::size_t ValueCount(StateProperty property);

}  // namespace engine

template <>
struct engine::EnumNames<engine::StateProperty> {
    static constexpr std::array<std::string_view, 4> names{"position", "rotation", "scale",
                                                           "color"};
};
