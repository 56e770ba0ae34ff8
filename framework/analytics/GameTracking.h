#pragma once

#include "framework/analytics/TrackingManager.h"

namespace inkguard {

// The game's tracking behaviour, placed once in the game scene and reached as
// Tamsel::TrackingManager::instance(). It changes nothing.
class GameTracking : public Tamsel::TrackingManager {};

}  // namespace inkguard
