#pragma once

#include <nlohmann/json.hpp>

namespace inkguard {

// The hero of the current stage: {"animation", "position": [x, y], "bodyType", "isTrigger"};
// null when the stage has none.
nlohmann::json ProtagonistReport();
// The drawn line of the current stage: {"points", "segments", "mass", "outlinePoints",
// "bodyType"}; null when the stage has none.
nlohmann::json LineReport();
// Every hazard of the current stage, in tree order: [{"type", "path", "state", "position":
// [x, y], "bodyType"}]; empty when there is no stage.
nlohmann::json HazardsReport();

}  // namespace inkguard
