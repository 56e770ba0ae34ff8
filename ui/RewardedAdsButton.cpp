/*
 * Offers a rewarded video and turns its reward into coins. Awake connects the button to
 * ShowRewardedVideo, which checks the result screen once at the press and again when the reward
 * arrives, because the screen may have paid or gone while the video ran.
 */
#include "ui/RewardedAdsButton.h"

#include "audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/FieldTraits.h"
#include "framework/ads/GameAds.h"
#include "game/GameControler.h"
#include "ui/Result.h"

namespace inkguard {

namespace {
constexpr const char* kPayingPlacement = "rewardedVideo";
constexpr int kCoinsForTheVideo = 20;
}  // namespace

void RewardedAdsButton::Awake() {
    // Only logs: the button is still connected, and its video can still be shown.
    if (myPlacementId != kPayingPlacement) {
        engine::Log::Error(
            "RewardedAdsButton \"{}\" has placement \"{}\": its video would pay nothing; only "
            "\"{}\" pays coins",
            engine::DescribeReference(&sceneObject()), myPlacementId, kPayingPlacement);
    }
    myButton = sceneObject().GetComponent<engine::Button>();
    if (!myButton) {
        return;
    }
    // The listener holds a Ref and tests it, so a press after this component has gone does
    // nothing.
    engine::Ref<RewardedAdsButton> self(this);
    myButton->AddListener([self] {
        if (self) {
            self->ShowRewardedVideo();
        }
    });
}

void RewardedAdsButton::ShowRewardedVideo() {
    engine::Ref<Result> result(sceneObject().GetComponentInParent<Result>());
    // Remembered separately because an empty Ref at reward time could mean either that there never
    // was a result screen or that it has gone; only the first may pay without a claim.
    const bool onResultScreen = static_cast<bool>(result);
    if (onResultScreen && result->PayoutTaken()) {
        return;
    }
    SoundManager::Instance().PlaySFX("common_button");
    // Worked out now and copied into the callback, which therefore does not need this component
    // when the reward arrives.
    const bool pays = myPlacementId == kPayingPlacement;
    GameAds::ShowReward(
        [result, onResultScreen, pays] {
            GameControler& game = GameControler::Instance();
            game.isShowVideoAd = false;
            // A result screen that has gone, or has paid since, pays no second time.
            const bool claimed = !onResultScreen || (result && result->ClaimPayout());
            if (pays && claimed) {
                game.CreateCoinFly(kCoinsForTheVideo);
            }
        },
        myPlacementId, "coin");
}

}  // namespace inkguard
