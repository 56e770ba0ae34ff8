#pragma once

#include <nlohmann/json.hpp>

namespace inkguard {

// Puts sound and vibration in their headless state for a new run: sounds simulated on game
// time, and the vibration count from zero.
void UseHeadlessAudio();

// What is heard right now, read from the live sound manager (none: nothing plays), and the
// vibrations asked for since UseHeadlessAudio:
// {"music": {"playing", "name": the playing clip or null}, "pen", "heli", "vibrations"}.
nlohmann::json AudioReport();

}  // namespace inkguard
