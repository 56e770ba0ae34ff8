#pragma once

#include "engine/resources/ComponentRegistry.h"

namespace inkguard {

// Describes the player profile (VesperSave) with its saved fields and methods.
void RegisterProfileComponents(engine::ComponentRegistry& registry);

}  // namespace inkguard
