#pragma once

#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "framework/ads/AdsManager.h"

namespace inkguard {

// The game's ads manager, the behaviour placed in the game scene, and the facade the game's
// menus use. On wake it initialises the manager and then shows the banner once the manager is
// initialised and the player profile exists. Main thread only.
class GameAds : public Tamsel::AdsManager {
public:
    // Shows an interstitial at `location` when one can be shown, then runs `callback` exactly
    // once: after the ad has closed, at once when none could be shown, and at once when the
    // scene has no ads manager. Each call is reported on the trace channel "interstitial" with
    // its location.
    static void ShowInterstitial(std::function<void()> callback, const std::string& location);
    // Shows a rewarded video for `item_type` at `location`; `callback` runs only when the video
    // was watched and its reward earned. Nothing happens while one is on screen; when none can
    // be shown (no manager, no network, nothing loaded) the player is told so in the message
    // popup "NO REWARD ADS".
    static void ShowReward(std::function<void()> callback, const std::string& location,
                           const std::string& item_type);

    static constexpr const char* kNoRewardTitle = "NO REWARD ADS";
    static constexpr const char* kNoRewardMessage =
        "There is no reward ads available right now.\nPlease check your internet connection or "
        "return later!";

protected:
    void Awake() override;

private:
    engine::Routine BannerWait();
};

}  // namespace inkguard
