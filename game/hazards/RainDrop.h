#pragma once

#include "engine/core/Behaviour.h"
#include "game/hazards/Hazard.h"

namespace inkguard {

// One rain drop: chills the hero to death by its tag. A drop that lands on another drop stops
// dead, so drops pile up; drops are never removed before their stage.
class RainDrop : public engine::Behaviour, public Hazard {
public:
    std::string_view HazardKind() const override { return "RainDrop"; }
    // "FALLING", or "STOPPED" once it has landed on another drop.
    std::string HazardState() const override { return stopped_ ? "STOPPED" : "FALLING"; }

protected:
    void Awake() override;
    void OnContactEnter(const engine::Contact& contact) override;

private:
    bool stopped_ = false;
};

}  // namespace inkguard
