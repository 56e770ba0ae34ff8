#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace inkguard {

// A launch toward an aim point, or why there is none.
struct BallisticSolution {
    // Set when the arc exists: metres per second.
    std::optional<glm::vec2> velocity;
    // Why there is no arc ("" when there is one).
    std::string fault;
};

// The velocity that leaves `from` at `angleDegrees` above the horizontal, toward `destination`
// (left or right of it), so that under gravity `g` the arc passes through it; then scaled by
// `speedFactor`. Plane maths: depth plays no part. No arc, with the reason, when the angle is
// not strictly between 0 and 90 degrees, the aim point is straight above or below, or it lies
// on or below the line the angle cannot bend down to.
BallisticSolution SolveBallistic(glm::vec2 from, glm::vec2 destination, float angleDegrees, float g,
                                 float speedFactor);

}  // namespace inkguard
