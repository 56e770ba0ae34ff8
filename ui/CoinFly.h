#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace inkguard {

// Pays coins one by one: copies of a coin leave one after another and fly to the coin counter,
// and each one that arrives credits one coin with a sound. A win flight then moves to the next
// level; a top-up flight saves the profile. Each flight is a step routine of its own, so top-ups
// may overlap; a win flight asked for while one is under way is refused, since its end step
// would advance the level a second time.
class CoinFly : public engine::Behaviour {
public:
    // Template of one flying coin, kept inactive; copies are activated. A UI object placed where
    // the coins leave from.
    engine::Ref<engine::SceneObject> coinTemp;
    // Where the coins fly to (the coin counter), a UI object: they land on its centre.
    engine::Ref<engine::SceneObject> targetMove;
    // Coins of the current flight still to be launched.
    engine::Ref<engine::Label> textCoin;
    // Travel time of one coin, in seconds of game time.
    float timeCoinFly = 0.1f;

    void CreateCoinFly(int number);
    void CreateCoinFlyNotEnoughCoin(int number);
    // Credits one arriving coin.
    void PlaySoundCollect();

    // Whether a win flight has started and not yet run its end step.
    bool WinFlightUnderWay() const { return winFlights_ > 0; }
    // Flights started and not yet over, of both kinds.
    int FlightsUnderWay() const { return flights_; }

private:
    enum class FlightKind { Win, TopUp };
    void StartFlight(int number, FlightKind kind);
    engine::Routine Flight(int number, FlightKind kind);
    // Sends one activated copy to where the coin counter is now.
    void Launch(engine::SceneObject& coin);
    void SetLabel(int value);

    int flights_ = 0;
    int winFlights_ = 0;
};

}  // namespace inkguard
