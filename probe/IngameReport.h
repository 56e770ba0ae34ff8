#pragma once

#include <nlohmann/json.hpp>

namespace inkguard {

class GameControler;

// What the in-game menu shows: {"shown", "level", "coins", "countdown" (the labels' texts),
// "timeCount", "hint" (whether the hint button shows), "notEnoughCoin" (whether that popup
// shows), "buttons": {path below the menu: interactable}}, the popup's buttons among them.
nlohmann::json IngameReport(const GameControler& game);

}  // namespace inkguard
