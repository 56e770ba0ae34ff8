#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "framework/ads/AdmodAdStatusHandler.h"
#include "framework/ads/BaseAdsAdapter.h"
#include "sdk/AdNetwork.h"

namespace Tamsel {

// The adapter of the AdMob network. It owns the network: made in Init on the data folder and
// advanced once per tick from its Update (the network's clock). Every notification of the
// network, and its initialisation completion, arrives on the network's thread and is queued on
// the main-thread dispatcher with a Ref to this adapter before anything changes; a notification
// of an ad object the unit no longer holds (one released after a timeout) is dropped.
//
// Full-screen ads: from the show call until the close is handled the ad is current and no other
// full-screen ad shows or downloads. The engine's listener volume is 0 while one is open and 1
// after. A rewarded ad closed before its reward notification waits up to 1 s of real time for
// it; a show the network cannot carry out ends as a close without reward. Main thread only.
class AdmobAdapter : public BaseAdsAdapter {
public:
    // The real-time wait for a reward notification after a close: its budget and its step.
    static constexpr float kRewardWaitBudget = 1.0f;
    static constexpr float kRewardWaitStep = 0.03f;

    // The configuration, also kept in mConfig.
    std::optional<BaseAdapterConfig> Config;
    // The network reported the reward of the rewarded ad on screen.
    bool mHaveRewarded = false;
    engine::RoutineHandle mDelayedRewardNotification;
    engine::RoutineHandle mRewardWait;

    // Keeps the configuration, makes the network and asks it to initialise; when it has, the
    // download lists are built and the adapter counts as initialised. A second call only
    // replaces the configuration.
    void Init(const BaseAdapterConfig& config) override;
    void SetBannerPosition(BannerPosition position) override;
    // Wants the banner on screen; shows the default banner when it is ready (and each banner
    // that loads from then on). Nothing more without a banner unit.
    void ShowAdsBanner() override;
    void HideAdsBanner() override;
    bool ShowAdsInterstitial(BoolCallback callback, const std::string& adId) override;
    bool ShowAdsReward(BoolCallback callback, const std::string& adId) override;
    Handler CreateAdHandler(AdsType type, const std::string& id) override;
    void DownloadAd(const Handler& ad) override;

    // The network made in Init; null before.
    sdk::AdNetwork* Network() const { return mNetwork.get(); }
    // The network's position of the same name; Bottom for any other value.
    static sdk::AdPosition ToAdPosition(BannerPosition position);

protected:
    using AdId = sdk::AdNetwork::AdId;
    using AdmobHandler = std::shared_ptr<AdmodAdStatusHandler>;

    void Update() override;

    // The network's notifications, on the main thread. Those about an object that is not the
    // one concerned (not the unit's current object, not the full-screen ad shown) are ignored.
    void OnNetworkInitialized();
    void OnLoadResult(const AdmobHandler& handler, AdId ad, bool success,
                      const std::string& message);
    void OnBannerOpening(const AdmobHandler& handler, AdId ad);
    void OnFullScreenOpening(AdId ad);
    void OnFullScreenClosed(AdId ad);
    void OnEarnedReward(AdId ad);
    void OnFailedToShow(AdId ad, const std::string& message);

private:
    // The listener of one new ad object; `box` receives the object's id once it exists.
    sdk::AdListener Listen(const AdmobHandler& handler, const std::shared_ptr<AdId>& box);
    bool ShowFullScreen(AdsType type, BoolCallback callback, const std::string& adId);
    // Whether `ad` is the object of the full-screen ad being shown.
    bool IsShown(AdId ad) const { return mShownAd && *mShownAd == ad && mCurrentFullscreenAd; }
    // Lets the current full-screen ad go (it will not load again by itself).
    void ReleaseShownAd();
    // The ends of a full-screen ad: state cleared first, then the pending callback.
    void EndInterstitial(bool result);
    void EndRewarded(bool result);
    // The first default banner when it is ready, else null.
    AdmodAdStatusHandler* ReadyBanner() const;
    engine::Routine RewardWait();
    engine::Routine DelayedRewardNotification();

    std::unique_ptr<sdk::AdNetwork> mNetwork;
    // The network object of the full-screen ad, from the show call until its end is handled
    // (through the reward wait, which still takes its reward notification).
    std::optional<AdId> mShownAd;
    AdsType mShownType = AdsType::Interstitial;
};

}  // namespace Tamsel
