#pragma once

#include <nlohmann/json.hpp>

namespace inkguard {

// What the level select shows, read from the live scene (null without one):
// {"shown", "scrollOffset", "rows": [{"row", "path", "buttons": [{"level", "shown", "look"
// (the sprite look's name), "status" ("passed", "current", "locked" or null for an unknown
// look), "label" (null while hidden), "lock", "pressable"}]}]}, the rows the list has bound
// now in row order. A row's path is what a scenario taps ("tap": path + "/Level2").
nlohmann::json SelectLevelReport();

}  // namespace inkguard
