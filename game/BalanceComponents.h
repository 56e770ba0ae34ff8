#pragma once

#include "engine/resources/ComponentRegistry.h"

namespace inkguard {

// Describes the balance panel (DebugDraw): its text fields by name and its operations.
void RegisterBalanceComponents(engine::ComponentRegistry& registry);

}  // namespace inkguard
