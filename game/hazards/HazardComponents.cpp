#include "game/hazards/HazardComponents.h"

#include "game/hazards/ChaserComponents.h"
#include "game/hazards/FallingComponents.h"
#include "game/hazards/ShooterComponents.h"

namespace inkguard {

// One describing function per family of hazards, each in its own file.
void RegisterHazardComponents(engine::ComponentRegistry& registry) {
    DescribeFallingHazards(registry);
    DescribeChaserHazards(registry);
    DescribeShooterHazards(registry);
}

}  // namespace inkguard
