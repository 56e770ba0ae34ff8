#pragma once

#include <functional>
#include <string>

namespace inkguard {

// The game's facade over the ads manager.
class GameAds {
public:
    // Shows an interstitial at `location` when one can be shown, then runs `callback` exactly
    // once: after the ad has closed, or at once when none could be shown. Each request is
    // reported on the trace channel "interstitial" with its location.
    static void ShowInterstitial(std::function<void()> callback, const std::string& location);
    // Shows a rewarded video at `location` paying for `item_type`, and runs `callback` only
    // once one has been watched to the end. When none can be shown the player is told so by
    // the message popup ("NO REWARD ADS"); each such answer is reported on the trace channel
    // "ads" as {"what": "unavailable"} with the location and item type.
    static void ShowReward(std::function<void()> callback, const std::string& location,
                           const std::string& item_type);
};

}  // namespace inkguard
