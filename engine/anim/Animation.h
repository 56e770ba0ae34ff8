#pragma once

#include <string>
#include <vector>

#include "engine/anim/Keyframes.h"

namespace engine {

class Skeleton;

// Keys for one bone, relative to its setup pose: degrees added to its rotation, units added
// to its position, factors multiplying its scale.
struct BoneTimeline {
    int bone = 0;
    Keyframes<1> rotate;
    Keyframes<2> translate;
    Keyframes<2> scale;
};

// An attachment switch: from `time` on the slot shows `name` ("" shows nothing).
struct AttachmentKey {
    float time = 0.0f;
    std::string name;
};

// Keys for one slot: attachment switches (always stepped) and its colour (r, g, b, a),
// which tints everything the slot shows.
struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
    Keyframes<4> color;
};

// A named, keyframed change of a skeleton's pose over `duration` seconds.
struct Animation {
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;

    // Poses `skeleton` at `time` (seconds into this animation) over whatever it holds: the
    // properties it keys are replaced, the others are left alone.
    void Apply(Skeleton& skeleton, float time) const;
};

}  // namespace engine
