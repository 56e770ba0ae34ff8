#pragma once

#include <string>
#include <vector>

namespace inkguard {

// Describes the engine's and the game's component types (fields and methods by name) and the
// tags the game knows, so that templates, button bindings and the probe can reach them. Each folder
// describes its own types (game/, game/hazards/, profile/, audio/, ui/, framework/, sdk/); this
// only calls them.
// Idempotent.
void RegisterGameComponents();

// The game's scene templates by build index: the start scene, then the game scene.
const std::vector<std::string>& GameScenes();

}  // namespace inkguard
