#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace inkguard {

// Pays coins one by one: copies of a coin leave one after another, and each one that arrives
// credits one coin with a sound. A win flight then moves to the next level; a top-up flight
// saves the profile. Each flight is a step routine of its own, so flights may overlap.
class CoinFly : public engine::Behaviour {
public:
    // Template of one flying coin, kept inactive; copies are activated.
    engine::Ref<engine::SceneObject> coinTemp;
    // Where the coins fly to (the coin counter).
    engine::Ref<engine::SceneObject> targetMove;
    // Coins of the current flight still to be launched.
    engine::Ref<engine::Label> textCoin;
    // Travel time of one coin, in seconds of game time.
    float timeCoinFly = 0.1f;

    void CreateCoinFly(int number);
    void CreateCoinFlyNotEnoughCoin(int number);
    // Credits one arriving coin.
    void PlaySoundCollect();

private:
    enum class FlightKind { Win, TopUp };
    engine::Routine Flight(int number, FlightKind kind);
    engine::Routine Travel(engine::Ref<engine::SceneObject> coin);
    void SetLabel(int value);
};

}  // namespace inkguard
