#pragma once

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace inkguard {

// The collider outline of a drawn line: a band about 0.2 wide around the polyline through
// `points` (n >= 2), as 2n + 1 points: one side forwards, the other backwards, then the first
// point again. The two ends take fixed diagonal offsets whatever the line's direction there.
std::vector<glm::vec2> LineOutline(std::span<const glm::vec2> points);

}  // namespace inkguard
