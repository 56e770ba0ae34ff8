/*
 * Finds an existing tracking manager, and calls instance() only once one is known to exist.
 */
#include "framework/ads/AdsTracking.h"

#include "engine/core/World.h"

namespace Tamsel {

TrackingManager* AdsTracking() {
    if (TrackingManager::IsInstanceValid() || engine::FindObjectOfType<TrackingManager>()) {
        return &TrackingManager::instance();
    }
    return nullptr;
}

}  // namespace Tamsel
