#pragma once

#include "engine/resources/ComponentRegistry.h"

namespace inkguard {

// Describes the menus' behaviours (coin flight, main menu, popups, UI effects).
void RegisterMenuComponents(engine::ComponentRegistry& registry);

}  // namespace inkguard
