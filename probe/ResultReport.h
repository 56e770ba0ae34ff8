#pragma once

#include <nlohmann/json.hpp>

namespace inkguard {

class GameControler;

// What the result screen and the coin flight show: {"shown", "coins" (the balance label),
// "adsGroup", "noAdsGroup", "noThanks" (each shown or not), "paid" (this showing has paid),
// "buttons": {path below the screen: interactable}, "coinFly": {"label" (the flight label),
// "flights" (under way), "winFlight" (a win flight under way), "coinsShown" (copies in the
// air)}}.
nlohmann::json ResultReport(const GameControler& game);

}  // namespace inkguard
