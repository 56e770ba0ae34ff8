#pragma once

#include "engine/core/Behaviour.h"
#include "game/hazards/Hazard.h"

namespace inkguard {

// A spiked ball: heavy, deadly by its tag. What holds it before it falls comes from the stage.
class SpikeBall : public engine::Behaviour, public Hazard {
public:
    std::string_view HazardKind() const override { return "SpikeBall"; }
    // A spike ball has no states of its own: physics and the template decide what it does.
    std::string HazardState() const override { return {}; }

protected:
    void Awake() override;
};

}  // namespace inkguard
