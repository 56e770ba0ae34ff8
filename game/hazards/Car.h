#pragma once

#include "game/hazards/Chaser.h"
#include "game/hazards/ChaserStates.h"

namespace inkguard {

// The car: waits frozen while the line is drawn, runs at its speed from the first touch of a
// wall or the line once the round falls, and runs on until an "ObjectTouchDie" collider stops
// it or the round ends. It does not stop at the hero.
class Car : public Chaser {
public:
    std::string_view HazardKind() const override { return "Car"; }
    std::string HazardState() const override;

    CAR_MOVE m_move = CAR_MOVE::LEFT;
    CAR_STATE state = CAR_STATE::NONE;

protected:
    void Awake() override;
    void Update() override;
    void OnContactEnter(const engine::Contact& contact) override;
};

}  // namespace inkguard
