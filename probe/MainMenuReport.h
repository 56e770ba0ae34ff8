#pragma once

#include <nlohmann/json.hpp>

namespace inkguard {

class GameControler;

// What the main menu shows: {"shown", "level", "coins" (the labels' texts), "buttons": {path below
// the menu: interactable}}, the settings popup's buttons among them.
nlohmann::json MainMenuReport(const GameControler& game);

// What the settings popup shows: {"shown", "music", "sfx", "haptic"}, each switch the name of
// the look it wears (null without one).
nlohmann::json SettingsReport(const GameControler& game);

}  // namespace inkguard
