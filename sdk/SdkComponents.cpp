/*
 * Registers the house-ad view by name, with Behaviour as its base.
 */
#include "sdk/SdkComponents.h"

#include "sdk/HouseAdView.h"

namespace sdk {

void RegisterSdkComponents(engine::ComponentRegistry& registry) {
    registry.Describe<HouseAdView>("HouseAdView").Base<engine::Behaviour>();
}

}  // namespace sdk
