#pragma once

#include "engine/resources/ComponentRegistry.h"

namespace inkguard {

// Describes the menus' behaviours (coin flight, main menu, message popup, level select).
void RegisterMenuComponents(engine::ComponentRegistry& registry);

}  // namespace inkguard
