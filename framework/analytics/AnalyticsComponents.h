#pragma once

#include "engine/resources/ComponentRegistry.h"

namespace Tamsel {

// Describes the analytics behaviours: TrackingManager, the game's GameTracking, the attribution
// binding and FirebaseMessaging.
void RegisterAnalyticsComponents(engine::ComponentRegistry& registry);

}  // namespace Tamsel
