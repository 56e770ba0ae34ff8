#pragma once

namespace engine {
class ComponentRegistry;
}

namespace inkguard {

// Describes the gunman, the helicopter and its bullets, and the grow-in effects to the
// registry (fields by their data names), so templates and the probe can reach them.
void DescribeShooterHazards(engine::ComponentRegistry& registry);

}  // namespace inkguard
