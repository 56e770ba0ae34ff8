#pragma once

#include "engine/resources/ComponentRegistry.h"

namespace inkguard {

// Describes game/'s own types (the round: GameControler, Stage, Character, the line and its
// drawing area) and registers the tags the game's rules compare.
void RegisterGameplayComponents(engine::ComponentRegistry& registry);

}  // namespace inkguard
