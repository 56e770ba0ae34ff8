#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"

namespace inkguard {

// The result screen's offer: its button asks for a rewarded video, and a video that pays out
// starts a win flight of 20 coins, which ends by moving to the next level. On a result screen
// (a Result above it) it shares that screen's one payout: it does nothing once the screen has
// paid, and a reward that arrives after that starts no second flight.
class RewardedAdsButton : public engine::Behaviour {
public:
    // The button on the same object, found on creation.
    engine::Ref<engine::Button> myButton;
    // The ad location; only "rewardedVideo" pays coins (any other logs an error on creation).
    std::string myPlacementId = "rewardedVideo";

    // Click sound, then the rewarded video.
    void ShowRewardedVideo();

protected:
    void Awake() override;
};

}  // namespace inkguard
