#pragma once

#include "engine/core/Behaviour.h"
#include "game/hazards/Hazard.h"

namespace inkguard {

// The rock: held still until the line is released, then it falls with a rumble.
class CheckCollition : public engine::Behaviour, public Hazard {
public:
    std::string_view HazardKind() const override { return "Rock"; }
    // "WAITING" until the round falls, then "FALLING".
    std::string HazardState() const override { return soundPlaying ? "FALLING" : "WAITING"; }

    // The rock sound has been started.
    bool soundPlaying = false;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace inkguard
