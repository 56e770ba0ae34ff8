#pragma once

#include <glm/glm.hpp>

#include <string>

namespace inkguard {

// Where a scenario's pointer goes on the screen, in pixels from the top-left.
// A world point as the main camera shows it. Throws ProbeError without a main camera.
glm::vec2 ScreenPointOfWorld(glm::vec2 world);
// The centre of a UI object (a path from a scene root) with a layout rectangle. Throws
// ProbeError when there is none, or it is not active.
glm::vec2 ScreenPointOfUi(const std::string& path);

}  // namespace inkguard
