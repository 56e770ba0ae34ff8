#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "game/hazards/Hazard.h"

namespace inkguard {

// The cannon's ball: kills by its tag. On its first touch of the hero or an enemy while the
// round falls it gives way to its explosion effect and is gone; anything else only deflects it.
class CannonBall : public engine::Behaviour, public Hazard {
public:
    std::string_view HazardKind() const override { return "CannonBall"; }
    // "WAITING" in the cannon, "FLYING" once launched, "EXPLODED" after its blast.
    std::string HazardState() const override;

    // The explosion effect, inactive until the ball hits.
    engine::Ref<engine::SceneObject> exp;

protected:
    void OnContactEnter(const engine::Contact& contact) override;

private:
    bool exploded_ = false;
};

}  // namespace inkguard
