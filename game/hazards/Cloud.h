#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "game/hazards/Hazard.h"

namespace inkguard {

// A rain cloud: from the release on it drifts toward its target, ever more slowly, and drops
// rain every 0.03 s (one drop every third tick). Each drop starts within 2 units of the cloud,
// sliding left, then falls. Outside the falling round it neither moves nor rains.
class Cloud : public engine::Behaviour, public Hazard {
public:
    std::string_view HazardKind() const override { return "Cloud"; }
    // "WAITING" before its first rain, "RAINING" while it rains, "STOPPED" after the round.
    std::string HazardState() const override;

    // Template of one drop: an object with a physics body and a RainDrop.
    engine::Ref<engine::SceneObject> rainDrop;
    // The visible cloud that moves; drops start at its height.
    engine::Ref<engine::SceneObject> body;
    // The point the cloud body moves toward.
    engine::Ref<engine::SceneObject> moveTarget;
    // Seconds since the last drop.
    float time = 0.0f;
    // The rain sound has been started.
    bool soundPlaying = false;

protected:
    void Awake() override;
    void Update() override;

private:
    void Drift();
    void SpawnDrop();
    // True when the reference is set; otherwise one warning per missing piece, for the cloud's
    // life.
    bool Has(const engine::Ref<engine::SceneObject>& reference, const char* name);

    bool raining_ = false;
    MissingPieces missing_;
};

}  // namespace inkguard
