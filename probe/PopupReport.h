#pragma once

#include <nlohmann/json.hpp>

namespace inkguard {

class GameControler;

// Whether the rating prompt is up: {"shown"}.
nlohmann::json RateMeReport(const GameControler& game);

// What the message popup shows: {"shown", "title", "message"}.
nlohmann::json MessagePopupReport(const GameControler& game);

}  // namespace inkguard
