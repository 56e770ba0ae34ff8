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
};

}  // namespace inkguard
