#include "framework/ads/GameAds.h"

#include "engine/core/Trace.h"

namespace inkguard {

void GameAds::ShowInterstitial(std::function<void()> callback, const std::string& location) {
    engine::Trace::Emit("interstitial", {{"location", location}});
    // No ads manager runs in this game scene, and without one the game goes on at once.
    if (callback) {
        callback();
    }
}

}  // namespace inkguard
