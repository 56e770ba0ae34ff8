/*
 * Gathers the component registration of the separate modules behind one call and holds the list of
 * scene templates.
 */
#include "game/GameComponents.h"

#include "audio/AudioComponents.h"
#include "engine/app/EngineComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/ads/AdsComponents.h"
#include "framework/analytics/AnalyticsComponents.h"
#include "framework/services/ServiceComponents.h"
#include "game/BalanceComponents.h"
#include "game/GameplayComponents.h"
#include "game/hazards/HazardComponents.h"
#include "profile/ProfileComponents.h"
#include "sdk/SdkComponents.h"
#include "ui/MenuComponents.h"

namespace inkguard {

// The list is built on the first call and lives until the program ends, so the reference can be
// kept. Its order is the build index: 0 is the start scene, 1 the game scene.
const std::vector<std::string>& GameScenes() {
    static const std::vector<std::string> scenes = {"Scenes/Start", "Scenes/Game"};
    return scenes;
}

// Nothing here remembers an earlier call, so repeating it is harmless only as long as each
// function called below tolerates it too.
void RegisterGameComponents() {
    engine::RegisterEngineComponents();
    auto& registry = engine::ComponentRegistry::Get();
    RegisterGameplayComponents(registry);
    RegisterBalanceComponents(registry);
    RegisterHazardComponents(registry);
    RegisterProfileComponents(registry);
    RegisterAudioComponents(registry);
    RegisterMenuComponents(registry);
    Tamsel::RegisterAdsComponents(registry);
    Tamsel::RegisterAnalyticsComponents(registry);
    Tamsel::RegisterServiceComponents(registry);
    sdk::RegisterSdkComponents(registry);
}

}  // namespace inkguard
