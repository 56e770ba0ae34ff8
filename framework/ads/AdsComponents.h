#pragma once

#include "engine/resources/ComponentRegistry.h"

namespace Tamsel {

// Describes the ads behaviours and their scene fields.
void RegisterAdsComponents(engine::ComponentRegistry& registry);

}  // namespace Tamsel
