#pragma once

namespace engine {
class ComponentRegistry;
}

namespace inkguard {

// Describes the falling hazards (spike ball, rock, bomb, rain cloud and drops) and the cannon with
// its ball, so templates and the probe can reach their fields and operations.
void DescribeFallingHazards(engine::ComponentRegistry& registry);

}  // namespace inkguard
