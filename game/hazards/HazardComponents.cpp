#include "game/hazards/HazardComponents.h"

#include "game/hazards/CheckCollition.h"
#include "game/hazards/SpikeBall.h"

namespace inkguard {

// One block per hazard type.
void RegisterHazardComponents(engine::ComponentRegistry& registry) {
    registry.Describe<SpikeBall>("SpikeBall").Base<engine::Behaviour>();

    registry.Describe<CheckCollition>("CheckCollition")
        .Base<engine::Behaviour>()
        .Field("soundPlaying", &CheckCollition::soundPlaying);
}

}  // namespace inkguard
