/*
 * Builds a band around a polyline by walking its points forwards and then backwards, pushing the
 * inner points sideways with Perpendicular. Travel reverses on the way back, so the same left turn
 * lands on the opposite side.
 */
#include "game/LineOutline.h"

namespace inkguard {

namespace {

constexpr float kHalfWidth = 0.1f;
// Shorter than this, a direction has no side to offset to.
constexpr float kMinDirection = 0.00001f;

glm::vec2 Perpendicular(glm::vec2 v) {
    const float length = glm::length(v);
    // Repeated points have no length; returning no offset avoids a division by zero.
    if (length <= kMinDirection) {
        return {0.0f, 0.0f};
    }
    const glm::vec2 unit = v / length;
    return glm::vec2(-unit.y, unit.x) * kHalfWidth;
}

}  // namespace

// For (0,0) and (1,0) the result is (-0.1,-0.1), (1,0.1), (1.1,0.1), (0,-0.1), (0,0).
std::vector<glm::vec2> LineOutline(std::span<const glm::vec2> points) {
    const std::size_t n = points.size();
    std::vector<glm::vec2> outline;
    if (n < 2) {
        return outline;
    }
    outline.reserve(2 * n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        outline.push_back(i == 0 ? points[0] + glm::vec2(-kHalfWidth, -kHalfWidth)
                                 : points[i] + Perpendicular(points[i] - points[i - 1]));
    }
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = n - 1 - k;
        outline.push_back(i == n - 1 ? points[i] + glm::vec2(kHalfWidth, kHalfWidth)
                                     : points[i] + Perpendicular(points[i] - points[i + 1]));
    }
    // This is the polyline's own first point, without the offset that the outline's first entry
    // has.
    outline.push_back(points[0]);
    return outline;
}

}  // namespace inkguard
