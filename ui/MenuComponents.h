#pragma once

#include "engine/resources/ComponentRegistry.h"

namespace inkguard {

// Describes the menus' behaviours (coin flight, main menu, in-game menu, result screen and its
// rewarded button, popups, shop and skins, level select, UI effects).
void RegisterMenuComponents(engine::ComponentRegistry& registry);

}  // namespace inkguard
