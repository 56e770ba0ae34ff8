#pragma once

#include "engine/resources/ComponentRegistry.h"

namespace sdk {

// Describes the SDK stand-ins' behaviours (the house-ad view) for templates and the probe.
void RegisterSdkComponents(engine::ComponentRegistry& registry);

}  // namespace sdk
