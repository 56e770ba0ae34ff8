#include "framework/ads/GameAds.h"

#include "engine/core/Trace.h"
#include "game/GameControler.h"

namespace inkguard {

void GameAds::ShowInterstitial(std::function<void()> callback, const std::string& location) {
    engine::Trace::Emit("interstitial", {{"location", location}});
    // No ads manager runs in this game scene, and without one the game goes on at once.
    if (callback) {
        callback();
    }
}

void GameAds::ShowReward(std::function<void()>, const std::string& location,
                         const std::string& item_type) {
    GameControler& game = GameControler::Instance();
    if (game.isShowVideoAd) {
        return;
    }
    engine::Trace::Emit("ads", {{"what", "unavailable"},
                                {"type", "RewardedVideo"},
                                {"location", location},
                                {"item_type", item_type}});
    // Without an ads manager no video can be shown, and the player must learn why nothing
    // happened.
    game.ShowMessagePopup("NO REWARD ADS",
                          "There is no reward ads available right now.\nPlease check your "
                          "internet connection or return later!");
}

}  // namespace inkguard
