#pragma once

#include "engine/anim/AnimatorState.h"
#include "engine/resources/FieldTraits.h"

namespace engine {

// A state in data:
//   {"name": "Fail", "animation": "lose", "track": 0, "loop": false,
//    "curves": [{"target": "Flash", "property": "color",
//                "keys": [[0, "#E84A5F00"], [0.1, "#E84A5F99"], [0.6, "#E84A5F00"]]},
//               {"target": "Stage", "property": "position",
//                "keys": [[0, 0, 0], [0.05, 0.15, 0, "smooth"], [0.1, 0, 0]]}]}
// Keys are rows as in skeleton files. A state with any error keeps what it held.
template <>
struct FieldTraits<AnimatorState> {
    static void Read(const json& j, AnimatorState& out, ReadContext& ctx);
    static json Write(const AnimatorState& state);
    static void Copy(const AnimatorState& src, AnimatorState& dst, const RemapTable&) { dst = src; }
};

}  // namespace engine
