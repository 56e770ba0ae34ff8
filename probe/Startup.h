#pragma once

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"

namespace inkguard {

// Runs the start scene after Boot: ticks until its player filter has decided and the scene it
// asked for has loaded. While the filter waits for the network the ticks keep the wall clock's
// pace (1/60 s each), so its time limit means what it says. Returns whether the game scene is
// active; false for a restricted player, who stays on the start scene. Throws ProbeError when
// the filter does not decide within its time limit and a margin, or lets the player through
// and the game scene does not load.
bool RunStartScene(engine::Application& app);

// What the player filter decided at start-up (StartupOutcome's JSON) with the scene now
// active: "scene": {"buildIndex", "name"} and "sceneLoaded" (the game scene is active).
nlohmann::json StartupReport();

}  // namespace inkguard
