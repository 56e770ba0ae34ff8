#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/ads/AdStatusHandler.h"
#include "framework/ads/AdsEvent.h"
#include "framework/ads/AdsLoadState.h"
#include "framework/ads/AdsType.h"
#include "framework/ads/BannerPosition.h"
#include "framework/ads/BaseAdapterConfig.h"

namespace Tamsel {

class AdsManager;

// The network-independent half of an ad network adapter: it keeps one ad of each type loaded
// from the configured ad units, in priority order (the default unit of each type first, then
// the placement and further units in turn), with a download timeout and a growing retry delay
// after failures; it knows per unit whether an ad is ready, and holds the full-screen state and
// the pending callbacks of the ad on screen. A network subclass creates the handlers, starts
// the downloads and shows the ads.
//
// Main thread only: the subclass hands every network notification to the main thread before
// it reaches anything here. Each request routine costs a few comparisons per tick, plus one
// network query per unit and second at most.
class BaseAdsAdapter : public engine::Behaviour {
public:
    using BoolCallback = std::function<void(bool)>;
    using OfferWallCallback = std::function<void(const std::map<std::string, int>&)>;
    using Handler = std::shared_ptr<AdStatusHandler>;

    // Seconds added to the retry interval after the n-th failure in a row (the last repeats).
    static constexpr std::array<float, 4> sAdsErrorDelayTime{0.0f, 2.0f, 4.0f, 6.0f};
    // An ad is shown only from this long after it became ready.
    static constexpr float AdsAvailableSafeTime = 1.0f;
    // Seconds between the starts of the per-type request routines.
    static constexpr float kRoutineStagger = 1.0f;

    // Raised when the availability of a type may have changed (the ads manager listens).
    inline static AdsEvent<> InternalEventOnBannerAdsChanged;
    inline static AdsEvent<> InternalEventOnInterstitialAdsChanged;
    inline static AdsEvent<> InternalEventOnRewardAdsChanged;
    inline static AdsEvent<> InternalEventOnOfferWallChanged;

    // The network is ready and the download lists are built.
    bool mInited = false;
    std::optional<BaseAdapterConfig> mConfig;
    BannerPosition mBannerPosition = BannerPosition::Bottom;
    // The pending callbacks of the full-screen ad on screen.
    BoolCallback mRewardAdCallback;
    OfferWallCallback mOfferWallCallback;
    BoolCallback mInterstitialAdCallback;
    // The first request routine; set once, so the routines start only once.
    engine::RoutineHandle mAdsThreadHolder;
    // The banner is wanted on screen.
    bool mBannerAdVisibility = false;
    // A full-screen ad is on screen.
    bool mFullScreenAdShowing = false;
    std::map<std::string, Handler> mAdDownloadHandler;
    std::vector<Handler> mAdHighPriorityList;
    std::vector<Handler> mAdLowPriorityList;
    std::vector<Handler> mDefaultBannerAdList;
    std::vector<Handler> mDefaultInterstitialAdList;
    std::vector<Handler> mDefaultRewardAdList;
    std::vector<Handler> mDefaultOfferWallList;
    std::array<AdsLoadState, 5> mAdsLoadStateArray{};
    std::array<Handler, 5> mCurrentDownloadArray{};
    // The full-screen ad from its show call until its close has been handled.
    Handler mCurrentFullscreenAd;
    // Which types may load; set by the ads manager that made the adapter (all, without one).
    engine::Ref<AdsManager> mAdsManager;

    bool IsInited() const { return mInited; }
    bool FullscreenAdShowing() const { return mFullScreenAdShowing; }

    // Keeps the configuration; the network subclass starts its initialisation.
    virtual void Init(const BaseAdapterConfig& config);
    // Starts the request routines, once, when there is a configuration: with LoadMultipleAds
    // one per type (rewarded video at once, interstitial after 1 s, banner after 2 s, offerwall
    // after 3 s), else one for all types.
    virtual void StartAdsThread();
    virtual void SetBannerPosition(BannerPosition position);
    virtual void ShowAdsBanner();
    virtual void HideAdsBanner();
    // Shows the ad of `adId` (empty: the first ready default unit) when it is available;
    // `callback` is then kept and called once with how it ended. False, keeping nothing, when
    // it is not available.
    virtual bool ShowAdsInterstitial(BoolCallback callback, const std::string& adId);
    virtual bool ShowAdsReward(BoolCallback callback, const std::string& adId);
    virtual bool ShowOfferWall(const std::string& placementName);
    virtual void CheckOfferwallReward();
    // Ready to show (for at least AdsAvailableSafeTime): the unit of `adId`, or with an empty
    // id any default unit of the type. An id that is not registered is not available.
    virtual bool IsInterstitialAdAvailable(const std::string& adId);
    virtual bool IsRewardAdAvailable(const std::string& adId);
    virtual bool IsOfferWallAvailable(const std::string& adId);
    virtual Handler CreateAdHandler(AdsType type, const std::string& id);
    // Builds the handlers and the priority lists from the Android block.
    virtual void UpdateDownloadList();
    // Starts the download of `ad`: its type's state Downloading and its slot `ad`.
    virtual void DownloadAd(const Handler& ad);
    // The end of the current download of `adType`; nothing when there is none of that type.
    virtual void AdDownloadCallback(AdsType adType, bool result, const std::string& message);
    virtual void SetCustomUserId(const std::string& userId);

    // Combine one more action into the pending callback: it runs after those already there,
    // with the same result.
    void AddInterstitialCallback(BoolCallback callback);
    void AddRewardCallback(BoolCallback callback);

    Handler GetCurrentDownload(AdsType type) const;
    AdsLoadState GetCurrentAdsLoadState(AdsType type) const;
    // Empties the download slot of the type and sets its state Idle.
    void ForceFreeCurrentDownload(AdsType type);

protected:
    // Allocates the per-type state and starts the tracking-id wait.
    void Awake() override;

    // The ads manager's say for the type; every type without a manager.
    bool IsAdEnabled(AdsType type) const;
    // The state and slot of a type, for a type that has them (not NUM).
    static std::size_t Slot(AdsType type);
    void SetLoadState(AdsType type, AdsLoadState state);

private:
    engine::Routine RequestRoutine(AdsType type, float startDelay);
    engine::Routine TrackingIdWait();
    // The request routine's choice: the first not-ready high-priority unit other than `last`,
    // else the low-priority units from the rotating start.
    Handler SelectDownload(const std::vector<Handler>& high, const std::vector<Handler>& low,
                           std::size_t& lowStart, Handler& last);
    static bool AnyDefaultAvailable(const std::vector<Handler>& list);
    bool IsIdAvailable(const std::string& adId);
};

}  // namespace Tamsel
