#pragma once

namespace engine {
class ComponentRegistry;
}

namespace inkguard {

// Describes the ground chasers (Car, Killer, Wolf) for templates and the probe.
void DescribeChaserHazards(engine::ComponentRegistry& registry);

}  // namespace inkguard
