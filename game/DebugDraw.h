#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/BalanceFields.h"

namespace inkguard {

// The balance panel of the game scene: one text field per tuning value of GameControler, an
// Apply that writes them back and restarts the level (what is created from then on uses them),
// and two shortcuts for trying levels: ten coins, every level open. Plain game code: the
// window shows it through its own view, the probe and tests drive it by name.
class DebugDraw : public engine::Behaviour {
public:
    // The text fields, in the order of BalanceFields().
    std::string gravity;
    std::string mass;
    std::string massUP;
    std::string MCMass;
    std::string MCLinearDrap;
    std::string CarMass;
    std::string CarLinearDrap;
    std::string CarVelocity;
    std::string BombMass;
    std::string BombRotationDrap;
    std::string CanonMass;
    std::string CanonRotationDrag;
    std::string SpeedShot;
    std::string HeliBulletMass;
    std::string KillerMass;
    std::string KillerLinearDrap;
    std::string KillerVelocity;
    std::string MafiaMass;
    std::string MafiaSpeed;
    std::string RainMass;
    std::string SpikeMass;
    std::string RockMass;
    std::string WolfMass;
    std::string WolfLinearDrap;
    std::string WolfVelocity;

    // Apply: reads every field first (see ParseBalanceText). All good: stores them all in
    // GameControler, rewrites each field as the value stored, traces "balance" with the values
    // and restarts the level. Any bad: changes no value and does not restart; marks each bad
    // field and logs one warning naming them all.
    void UpdateNewBalance();
    // Adds 10 to the profile's coins; saved at the profile's next save point.
    void Add10Coin();
    // Opens every level: the profile's furthest level becomes GameControler.maxLevel; saved at
    // the profile's next save point.
    void UnlockAllLevel();

    // The fields as members, in the order of BalanceFields().
    static const std::array<std::string DebugDraw::*, kBalanceFieldCount>& TextFields();
    std::string& Text(std::size_t field) { return this->*TextFields()[field]; }
    // Why the last Apply refused field `field`; empty when it did not.
    const std::string& Problem(std::size_t field) const { return problems_[field]; }

protected:
    // Fills every field with its tuning value's current text.
    void Awake() override;

private:
    void ShowValues(const TuningValues& values);

    std::array<std::string, kBalanceFieldCount> problems_;
};

}  // namespace inkguard
