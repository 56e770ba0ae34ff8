#pragma once

#include "engine/resources/ComponentRegistry.h"

namespace inkguard {

// Describes the hazards' behaviours (game/hazards) with their fields and methods.
void RegisterHazardComponents(engine::ComponentRegistry& registry);

}  // namespace inkguard
