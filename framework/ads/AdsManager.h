#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/ads/AdmobAdapter.h"
#include "framework/ads/AdsEvent.h"
#include "framework/ads/AdsType.h"
#include "framework/ads/BannerPosition.h"
#include "framework/ads/BaseAdapterConfig.h"
#include "framework/services/SingletonMono.h"

namespace Tamsel {

// The framework's ads manager: makes the AdMob adapter from the configuration asset, keeps the
// placement maps, shows the banner, interstitials and rewarded videos through the adapter, and
// tracks every request and impression. The game's subclass (GameAds) is the behaviour placed in
// the scene and fills this type's singleton slot.
//
// Each ad event is also emitted on the trace channel "ads" as {"what", "type", "location",
// "item_type"} (item_type null for interstitials), with "what" one of "request" (an ad asked
// for while none is on screen), "impression" (one went on screen), "close" (an interstitial
// ended), "reward" / "skip" (a rewarded video ended with or without its reward), "refused" (a
// show refused because one is already on screen) and, from the game's facade, "unavailable".
// Main thread only; callbacks run on the main thread.
class AdsManager : public SingletonMono<AdsManager> {
public:
    using BoolCallback = std::function<void(bool)>;

    // The manager's persistent record; nothing in this game loads or stores one.
    struct SaveData {
        int RewardAdsViewed = 0;
        bool UseInterstitialForReward = false;
        std::map<std::string, int> TotalOfferwallCreditRewarded;
        // -1: the configured timeout.
        int AdsDownloadTimeout = -1;
    };

    // Scene fields. The resource path of the framework's configuration asset, whose AdsConfig
    // the manager reads ("Config/FrameworkGlobalConfig").
    std::string _Config;
    bool AutoStartAdThread = true;
    // By AdsType: which types may load.
    std::array<bool, 5> SupportAdsType{true, true, true, true, true};
    BannerPosition _DefaultBannerPosition = BannerPosition::Bottom;
    // The framework's loading popup stays up while a rewarded video is on screen.
    bool _ShowSimpleLoadingScreen = false;
    // With no rewarded video loaded, an interstitial may stand in for one.
    bool _UseInterstitialForRewardAd = false;

    engine::Ref<AdmobAdapter> _Adapter;
    bool mInited = false;
    // Placement name to ad unit id, per type.
    std::map<std::string, std::string> mBannerAdPlacementConfig;
    std::map<std::string, std::string> mInterstitialAdPlacementConfig;
    std::map<std::string, std::string> mRewardAdPlacementConfig;
    std::map<std::string, std::string> mOfferWallPlacementConfig;
    std::optional<SaveData> mSaveData;

    // Availability or visibility changes, each with the new value. Nothing in the game listens.
    inline static AdsEvent<bool> EventOnBannerAdsChanged;
    inline static AdsEvent<bool> EventOnInterstitialAdsChanged;
    inline static AdsEvent<bool> EventOnRewardAdsChanged;
    inline static AdsEvent<bool> EventOnOfferWallChanged;

    // The manager the scene has (the singleton slot, or the first one placed), or null; never
    // makes one.
    static AdsManager* Live();

    // The adapter configuration read by Init (the asset's AdsConfig with the deployment's ad
    // units over its Android block); null before Init or when there is none.
    const BaseAdapterConfig* CurrentConfig() const;

    // One-time set-up: reads the configuration and makes the adapter under this object. Without
    // a configuration or its Android block: the error "AdsManager does not have correct Ads
    // Config" and no adapter for the rest of the run.
    void Init();
    // Starts the adapter's request routines once the adapter is initialised.
    void UpdateAdThread();
    void ShowBanner();
    void HideBanner();
    void SetBannerPosition(BannerPosition position);
    // Shows an interstitial when the internet is reachable, one is loaded and none is on
    // screen: true, and `callback(true)` when it has closed. Otherwise `callback(false)` at
    // once and false. The request is tracked whenever none is on screen and there is internet.
    bool ShowInterstitial(BoolCallback callback, const std::string& reason,
                          const std::string& placement = {});
    // Shows a rewarded video (or, when allowed, an interstitial in its place): true, and later
    // `callback` once with whether the reward was earned. False without calling it when none
    // can be shown or one is already on screen.
    bool ShowRewardVideo(BoolCallback callback, const std::string& location,
                         const std::string& item_type, const std::string& placement = {},
                         bool rewardAdOnly = false);
    // Whether a rewarded video (or its stand-in) can be shown; with a location, tracks the
    // request when none is on screen.
    virtual bool IsRewardAvailable(const std::string& location, const std::string& placement = {},
                                   bool rewardAdOnly = false);
    bool IsInterstitialAvailabie(const std::string& placement = {});
    // The adapter shows a full-screen ad or holds one about to show.
    bool IsFullscreenAdShowing() const;
    bool IsAdEnabled(AdsType type) const;
    // After every rewarded video or stand-in interstitial: a skip is tracked.
    virtual void OnRewardAdsViewed(bool result);

    ~AdsManager() override;

protected:
    // Emits one "ads" trace.
    static void TraceAds(std::string_view what, AdsType type, const std::string& location,
                         const std::optional<std::string>& itemType);

private:
    engine::Routine WaitAndStartAds();
    void Subscribe();
    // The rewarded video's end, shown as `type`.
    BoolCallback RewardEnd(BoolCallback callback, AdsType type, const std::string& location,
                           const std::string& item_type) const;

    std::optional<BaseAdapterConfig> mAdsConfig;
    bool mDataChanged = false;
    AdsEvent<>::Token mInterstitialToken = 0;
    AdsEvent<>::Token mRewardToken = 0;
    AdsEvent<>::Token mOfferWallToken = 0;
};

}  // namespace Tamsel
