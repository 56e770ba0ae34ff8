#pragma once

#include "framework/analytics/TrackingManager.h"

namespace Tamsel {

// The tracking manager the scene has, or null: the ads system reports to it when there is one,
// and never makes one (that would start the analytics services from an ad notification).
// Main thread.
TrackingManager* AdsTracking();

}  // namespace Tamsel
