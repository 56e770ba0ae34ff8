/*
 * Passes the game's ad requests to the live ads manager and shows the banner once the ads are
 * initialised and the save exists. Without a manager an interstitial request runs its callback at
 * once, so the game goes on, while a reward request ends in a popup and gives nothing. The
 * controller's isShowVideoAd marks a reward video in progress and blocks a second request.
 */
#include "framework/ads/GameAds.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/GameControler.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {

// The controller the scene has, or null; never makes one.
GameControler* LiveController() {
    if (GameControler::IsInstanceValid() || engine::FindObjectOfType<GameControler>()) {
        return &GameControler::Instance();
    }
    return nullptr;
}

void TellNoRewardAds(GameControler* controller) {
    if (controller) {
        controller->ShowMessagePopup(GameAds::kNoRewardTitle, GameAds::kNoRewardMessage);
    }
}

}  // namespace

void GameAds::Awake() {
    Init();
    StartRoutine(BannerWait());
}

engine::Routine GameAds::BannerWait() {
    while (!mInited || !VesperSave::IsInstanceValid()) {
        co_await engine::Wait::NextFrame{};
    }
    ShowBanner();
}

void GameAds::ShowInterstitial(std::function<void()> callback, const std::string& location) {
    engine::Trace::Emit("interstitial", {{"location", location}});
    Tamsel::AdsManager* manager = Live();
    if (!manager) {
        if (callback) {
            callback();
        }
        return;
    }
    // The result is ignored on purpose of flow: the caller's callback runs whether the manager
    // reports true or false.
    manager->ShowInterstitial(
        [callback = std::move(callback)](bool) {
            if (callback) {
                callback();
            }
        },
        location);
}

void GameAds::ShowReward(std::function<void()> callback, const std::string& location,
                         const std::string& item_type) {
    GameControler* controller = LiveController();
    if (controller && controller->isShowVideoAd) {
        TraceAds("refused", Tamsel::AdsType::RewardedVideo, location, item_type);
        return;
    }
    Tamsel::AdsManager* manager = Live();
    // Without a manager the player must still learn why nothing happened.
    if (!manager || !manager->IsRewardAvailable(location)) {
        TraceAds("unavailable", Tamsel::AdsType::RewardedVideo, location, item_type);
        TellNoRewardAds(controller);
        return;
    }
    // Set before the show call, because a result callback that ran during that call would clear
    // the flag first and leave it stuck at true.
    if (controller) {
        controller->isShowVideoAd = true;
    }
    // The controller may be null here, so the reference is tested before each use.
    const engine::Ref<GameControler> game(controller);
    const bool shown = manager->ShowRewardVideo(
        [game, callback = std::move(callback)](bool earned) {
            if (game) {
                game->isShowVideoAd = false;
            }
            if (earned && callback) {
                callback();
            }
        },
        location, item_type);
    // Undoes the flag when no video started; otherwise later requests would be refused by the
    // check at the top.
    if (!shown && game) {
        game->isShowVideoAd = false;
    }
}

}  // namespace inkguard
