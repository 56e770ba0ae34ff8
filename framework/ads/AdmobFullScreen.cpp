// The AdMob adapter's full-screen ads: the show call, the network's opening, reward, close and
// show-failure notifications, and the wait for a reward that comes just after the close.
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "framework/ads/AdmobAdapter.h"

namespace Tamsel {

bool AdmobAdapter::ShowAdsInterstitial(BoolCallback callback, const std::string& adId) {
    return ShowFullScreen(AdsType::Interstitial, std::move(callback), adId);
}

bool AdmobAdapter::ShowAdsReward(BoolCallback callback, const std::string& adId) {
    return ShowFullScreen(AdsType::RewardedVideo, std::move(callback), adId);
}

bool AdmobAdapter::ShowFullScreen(AdsType type, BoolCallback callback, const std::string& adId) {
    // One full-screen ad at a time: a second would orphan the first one's callback.
    if (!mNetwork || mCurrentFullscreenAd || mFullScreenAdShowing) {
        return false;
    }
    const bool interstitial = type == AdsType::Interstitial;
    std::string id = adId;
    if (id.empty()) {
        for (const Handler& handler :
             interstitial ? mDefaultInterstitialAdList : mDefaultRewardAdList) {
            if (handler->_Available) {
                id = handler->_Id;
                break;
            }
        }
        if (id.empty()) {
            return false;
        }
    }
    if (!(interstitial ? IsInterstitialAdAvailable(id) : IsRewardAdAvailable(id))) {
        return false;
    }
    const auto handler = std::dynamic_pointer_cast<AdmodAdStatusHandler>(mAdDownloadHandler[id]);
    if (!handler || handler->_Type != type || !handler->Data()) {
        return false;
    }
    (interstitial ? mInterstitialAdCallback : mRewardAdCallback) = std::move(callback);
    mCurrentFullscreenAd = handler;
    handler->mOnScreen = true;
    mShownAd = handler->Data();
    mShownType = type;
    mNetwork->Show(*mShownAd);
    return true;
}

void AdmobAdapter::OnFullScreenOpening(AdId ad) {
    if (!IsShown(ad)) {
        return;
    }
    engine::AudioListener::SetVolume(0.0f);
    mFullScreenAdShowing = true;
    if (mShownType == AdsType::RewardedVideo) {
        mHaveRewarded = false;
    }
}

void AdmobAdapter::OnEarnedReward(AdId ad) {
    if (mShownAd && *mShownAd == ad && mShownType == AdsType::RewardedVideo) {
        mHaveRewarded = true;
    }
}

void AdmobAdapter::ReleaseShownAd() {
    if (!mCurrentFullscreenAd) {
        return;
    }
    const Handler shown = std::move(mCurrentFullscreenAd);
    mCurrentFullscreenAd = nullptr;
    shown->mOnScreen = false;
    shown->OnAdAvailabilityUpdate(false);
}

void AdmobAdapter::OnFullScreenClosed(AdId ad) {
    // A close of nothing shown (or of an ad already handled) changes nothing.
    if (!IsShown(ad)) {
        return;
    }
    engine::AudioListener::SetVolume(1.0f);
    ReleaseShownAd();
    if (mShownType == AdsType::Interstitial) {
        EndInterstitial(true);
        return;
    }
    if (mHaveRewarded) {
        EndRewarded(true);
        return;
    }
    // Until the wait ends the ad still counts as on screen.
    mFullScreenAdShowing = true;
    StopRoutine(mRewardWait);
    mRewardWait = StartRoutine(RewardWait());
}

void AdmobAdapter::OnFailedToShow(AdId ad, const std::string& message) {
    if (!IsShown(ad)) {
        return;
    }
    engine::Log::Warning("The ad network could not show the {} ad: {}",
                         engine::EnumName(mShownType), message.substr(0, 80));
    engine::AudioListener::SetVolume(1.0f);
    ReleaseShownAd();
    // A show that never happened earns nothing and must not block the next one.
    if (mShownType == AdsType::Interstitial) {
        EndInterstitial(false);
    } else {
        mHaveRewarded = false;
        EndRewarded(false);
    }
}

engine::Routine AdmobAdapter::RewardWait() {
    float budget = kRewardWaitBudget;
    while (true) {
        co_await engine::Wait::RealSeconds{kRewardWaitStep};
        budget -= kRewardWaitStep;
        if (mHaveRewarded || !(budget > 0.0f)) {
            break;
        }
    }
    mRewardWait = {};
    EndRewarded(mHaveRewarded);
}

void AdmobAdapter::EndInterstitial(bool result) {
    BoolCallback callback = std::move(mInterstitialAdCallback);
    mInterstitialAdCallback = nullptr;
    mFullScreenAdShowing = false;
    mShownAd.reset();
    if (callback) {
        callback(result);
    }
}

void AdmobAdapter::EndRewarded(bool result) {
    BoolCallback callback = std::move(mRewardAdCallback);
    mRewardAdCallback = nullptr;
    mHaveRewarded = false;
    mFullScreenAdShowing = false;
    mShownAd.reset();
    if (callback) {
        callback(result);
    }
}

}  // namespace Tamsel
