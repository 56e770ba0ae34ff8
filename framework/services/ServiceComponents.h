#pragma once

#include "engine/resources/ComponentRegistry.h"

namespace Tamsel {

// Describes the framework services' behaviours (fields and methods by name) for templates and
// the probe.
void RegisterServiceComponents(engine::ComponentRegistry& registry);

}  // namespace Tamsel
