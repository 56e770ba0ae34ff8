/*
 * Works out a launch velocity by taking a direction from the angle and the target's side, a speed
 * from the distance and gravity, and then the caller's scale. Input that yields no usable speed
 * ends in Fault with a reason.
 */
#include "game/hazards/Ballistic.h"

#include <cmath>

#include <glm/geometric.hpp>

#include <spdlog/fmt/fmt.h>

namespace inkguard {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

BallisticSolution Fault(std::string why) {
    return {std::nullopt, std::move(why)};
}

}  // namespace

BallisticSolution SolveBallistic(glm::vec2 from, glm::vec2 destination, float angleDegrees, float g,
                                 float speedFactor) {
    // Written as a negated range so that NaN, which fails each comparison, is refused too.
    if (!(angleDegrees > 0.0f && angleDegrees < 90.0f)) {
        return Fault(fmt::format("its angle {} is not between 0 and 90 degrees", angleDegrees));
    }
    const glm::vec2 d = destination - from;
    const float h = d.y;
    float dist = std::abs(d.x);
    if (!(dist > 0.0f)) {
        return Fault("its aim point is straight above or below it");
    }
    const float a = angleDegrees * kDegreesToRadians;
    // d.x keeps its sign, so the launch goes left or right while always pointing upwards.
    const glm::vec2 w(d.x, dist * std::tan(a));
    // At 45 degrees the tangent is about 1: a target 4 across and 1 below counts as 3, while one 4
    // across and 5 below gives -1 and is refused by the check on squared.
    dist += h / std::tan(a);
    const float squared = dist * g / std::sin(2.0f * a);
    if (!(squared > 0.0f) || !std::isfinite(squared)) {
        return Fault("its aim point lies below the reach of its angle");
    }
    const glm::vec2 velocity = glm::normalize(w) * std::sqrt(squared) * speedFactor;
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) {
        return Fault("its launch speed is not finite");
    }
    return {velocity, {}};
}

}  // namespace inkguard
