#pragma once

#include "engine/resources/ComponentRegistry.h"

namespace inkguard {

// Describes game/'s own types: the round (GameControler, Stage, Character), the line and its
// drawing area.
void RegisterGameplayComponents(engine::ComponentRegistry& registry);

}  // namespace inkguard
