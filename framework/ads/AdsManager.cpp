/*
 * Sits between the game and the AdMob adapter. Init reads the configuration, creates the adapter
 * on a child object, subscribes to its availability events and fills the placement maps; a routine
 * then starts loading once the adapter is ready. The show calls turn a placement into an ad unit
 * id, wrap the caller's callback so that the end of the ad is traced, and leave the showing to the
 * adapter. Without an adapter they do nothing or report failure, so they can be called before Init
 * or after it failed.
 */
#include "framework/ads/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "framework/ads/AdsPlacements.h"
#include "framework/ads/AdsTracking.h"
#include "framework/analytics/TrackingDevice.h"
#include "framework/services/CanvasManager.h"
#include "framework/services/DeploymentSettings.h"
#include "framework/services/FrameworkGlobalConfig.h"
#include "framework/services/MainThreadDispatcher.h"
#include "framework/services/Utility.h"

namespace Tamsel {

namespace {

constexpr const char* kAdapterObjectName = "AdsAdapter";

}  // namespace

AdsManager* AdsManager::Live() {
    // The test comes first so that instance() is reached only when a manager already exists.
    if (IsInstanceValid() || engine::FindObjectOfType<AdsManager>()) {
        return &instance();
    }
    return nullptr;
}

AdsManager::~AdsManager() {
    // The events are static and outlive the manager. Tokens are handed out from 1, so a manager
    // that never subscribed passes 0 here and removes nothing.
    BaseAdsAdapter::InternalEventOnInterstitialAdsChanged.Unsubscribe(mInterstitialToken);
    BaseAdsAdapter::InternalEventOnRewardAdsChanged.Unsubscribe(mRewardToken);
    BaseAdsAdapter::InternalEventOnOfferWallChanged.Unsubscribe(mOfferWallToken);
}

void AdsManager::TraceAds(std::string_view what, AdsType type, const std::string& location,
                          const std::optional<std::string>& itemType) {
    engine::Trace::Emit("ads", {{"what", what},
                                {"type", engine::EnumName(type)},
                                {"location", location},
                                {"item_type", itemType ? nlohmann::json(*itemType) : nullptr}});
}

const BaseAdapterConfig* AdsManager::CurrentConfig() const {
    return mAdsConfig ? &*mAdsConfig : nullptr;
}

bool AdsManager::IsAdEnabled(AdsType type) const {
    // Only these four types may index SupportAdsType; another value, such as
    // InterstitialRewardedVideo, is answered with false before the array is touched.
    switch (type) {
        case AdsType::Banner:
        case AdsType::Interstitial:
        case AdsType::RewardedVideo:
        case AdsType::OfferWall:
            return SupportAdsType[static_cast<std::size_t>(type)];
        default:
            return false;
    }
}

void AdsManager::Init() {
    if (mInited) {
        return;
    }
    // Set before the configuration is read, so a failed Init is not repeated: the next call
    // returns at once and _Adapter stays null.
    mInited = true;
    MainThreadDispatcher::instance();
    if (!_Config.empty()) {
        if (std::optional<FrameworkGlobalConfig> config = FrameworkGlobalConfig::Load(_Config);
            config && config->AdsConfig) {
            mAdsConfig = std::move(config->AdsConfig);
        }
    }
    if (!mAdsConfig || !mAdsConfig->Android) {
        engine::Log::Error("AdsManager does not have correct Ads Config");
        return;
    }
    // Has to precede the adapter's Init and the placement reading below, which both work from this
    // block.
    DeploymentSettings::Load(TrackingDevice::PackageId()).adUnits.ApplyTo(*mAdsConfig->Android);

    engine::SceneObject& holder = engine::SceneObject::Create(kAdapterObjectName, &sceneObject());
    _Adapter = &holder.AddComponent<AdmobAdapter>();
    _Adapter->mAdsManager = this;
    _Adapter->Init(*mAdsConfig);
    _Adapter->SetBannerPosition(_DefaultBannerPosition);
    Subscribe();
    _Adapter->mOfferWallCallback = [](const std::map<std::string, int>&) {};

    const PlatformConfig& block = *mAdsConfig->Android;
    mBannerAdPlacementConfig = ReadPlacements(block.BannerAdPlacementConfig);
    mInterstitialAdPlacementConfig = ReadPlacements(block.InterstitialAdPlacementConfig);
    mRewardAdPlacementConfig = ReadPlacements(block.RewardAdPlacementConfig);
    mOfferWallPlacementConfig = ReadPlacements(block.OfferWallPlacementConfig);
    if (AutoStartAdThread) {
        UpdateAdThread();
    }
}

void AdsManager::Subscribe() {
    // The listeners hold a Ref and test it, so a raise that finds the manager or its adapter gone
    // does nothing. The internal events carry no value; the current availability is asked from the
    // adapter and passed on.
    const engine::Ref<AdsManager> self(this);
    mInterstitialToken = BaseAdsAdapter::InternalEventOnInterstitialAdsChanged.Subscribe([self] {
        if (self && self->_Adapter) {
            EventOnInterstitialAdsChanged.Raise(self->_Adapter->IsInterstitialAdAvailable({}));
        }
    });
    mRewardToken = BaseAdsAdapter::InternalEventOnRewardAdsChanged.Subscribe([self] {
        if (self && self->_Adapter) {
            EventOnRewardAdsChanged.Raise(self->_Adapter->IsRewardAdAvailable({}));
        }
    });
    mOfferWallToken = BaseAdsAdapter::InternalEventOnOfferWallChanged.Subscribe([self] {
        if (self && self->_Adapter) {
            EventOnOfferWallChanged.Raise(self->_Adapter->IsOfferWallAvailable({}));
        }
    });
}

void AdsManager::UpdateAdThread() {
    if (!_Adapter) {
        engine::Log::Error("AdsManager is not inited correctly!");
        return;
    }
    StartRoutine(WaitAndStartAds());
}

engine::Routine AdsManager::WaitAndStartAds() {
    // The adapter may finish initialising later than Init returns, so the start is put off until
    // it reports ready. If it never does, no loading begins.
    co_await engine::Wait::Until{[this] { return mInited && _Adapter && _Adapter->IsInited(); }};
    _Adapter->StartAdsThread();
}

void AdsManager::ShowBanner() {
    if (_Adapter) {
        _Adapter->ShowAdsBanner();
    }
}

void AdsManager::HideBanner() {
    if (_Adapter) {
        _Adapter->HideAdsBanner();
    }
}

void AdsManager::SetBannerPosition(BannerPosition position) {
    if (_Adapter) {
        _Adapter->SetBannerPosition(position);
    }
}

bool AdsManager::IsFullscreenAdShowing() const {
    // Both halves are needed. Between the show call and the network's opening notification only
    // mCurrentFullscreenAd is set; while the adapter waits for a late reward after a close, only
    // the showing flag is.
    return _Adapter && (_Adapter->FullscreenAdShowing() || _Adapter->mCurrentFullscreenAd);
}

bool AdsManager::ShowInterstitial(BoolCallback callback, const std::string& reason,
                                  const std::string& placement) {
    if (Utility::HasInternet()) {
        // Without an adapter this is false, so the request is still tracked before the call ends
        // in callback(false).
        const bool busy = IsFullscreenAdShowing();
        if (busy) {
            TraceAds("refused", AdsType::Interstitial, reason, std::nullopt);
        } else {
            if (TrackingManager* tracking = AdsTracking()) {
                tracking->TrackAdsReady(AdsType::Interstitial, {{"location", reason}});
            }
            TraceAds("request", AdsType::Interstitial, reason, std::nullopt);
        }
        if (_Adapter && !busy) {
            // The callback is copied, not moved: if the adapter refuses, this wrapper is dropped
            // uncalled and the original is still needed for the callback(false) at the end.
            BoolCallback closed = [callback, reason](bool result) {
                TraceAds("close", AdsType::Interstitial, reason, std::nullopt);
                if (callback) {
                    callback(result);
                }
            };
            // An empty id makes the adapter take the first available unit of its default list.
            const std::string id = PlacementAdId(mInterstitialAdPlacementConfig, placement);
            if (_Adapter->ShowAdsInterstitial(std::move(closed), id)) {
                // The network may report a failed show from inside the call. The adapter has then
                // already cleared the ad and run the callback with false, so no impression is
                // counted.
                if (IsFullscreenAdShowing()) {
                    if (TrackingManager* tracking = AdsTracking()) {
                        tracking->TrackAdsView(AdsType::Interstitial, {{"location", reason}});
                    }
                    TraceAds("impression", AdsType::Interstitial, reason, std::nullopt);
                }
                return true;
            }
        }
    }
    if (callback) {
        callback(false);
    }
    return false;
}

AdsManager::BoolCallback AdsManager::RewardEnd(BoolCallback callback, AdsType type,
                                               const std::string& location,
                                               const std::string& item_type) const {
    // Captures no manager, only copies of what it needs, so it can run whatever has become of the
    // manager.
    return [callback = std::move(callback), type, location, item_type](bool result) {
        TraceAds(result ? "reward" : "skip", type, location, item_type);
        if (callback) {
            callback(result);
        }
    };
}

bool AdsManager::ShowRewardVideo(BoolCallback callback, const std::string& location,
                                 const std::string& item_type, const std::string& placement,
                                 bool rewardAdOnly) {
    if (!_Adapter) {
        return false;
    }
    if (IsFullscreenAdShowing()) {
        TraceAds("refused", AdsType::RewardedVideo, location, item_type);
        return false;
    }
    const engine::Ref<AdsManager> self(this);
    auto viewed = [self](bool result) {
        if (self) {
            self->OnRewardAdsViewed(result);
        }
    };
    AdsType type = AdsType::RewardedVideo;
    const std::string id = PlacementAdId(mRewardAdPlacementConfig, placement);
    if (_Adapter->ShowAdsReward(RewardEnd(callback, AdsType::RewardedVideo, location, item_type),
                                id)) {
        // If the ad has already ended inside the call, its callback has been used up. Raising the
        // popup or adding viewed now would leave them waiting for an end that has passed.
        if (!IsFullscreenAdShowing()) {
            return false;
        }
        if (_ShowSimpleLoadingScreen) {
            CanvasManager::ShowSystemLoadingPopup(true);
        }
        _Adapter->AddRewardCallback(viewed);
    } else {
        type = AdsType::InterstitialRewardedVideo;
        if (rewardAdOnly || !_UseInterstitialForRewardAd ||
            !_Adapter->ShowAdsInterstitial(RewardEnd(callback, type, location, item_type), {})) {
            return false;
        }
        if (!IsFullscreenAdShowing()) {
            return false;
        }
        if (_ShowSimpleLoadingScreen) {
            CanvasManager::ShowSystemLoadingPopup(true);
        }
        _Adapter->AddInterstitialCallback(viewed);
    }
    if (TrackingManager* tracking = AdsTracking()) {
        tracking->TrackAdsView(type, {{"location", location}, {"type", item_type}});
    }
    TraceAds("impression", type, location, item_type);
    return true;
}

bool AdsManager::IsRewardAvailable(const std::string& location, const std::string& placement,
                                   bool rewardAdOnly) {
    if (!_Adapter || !Utility::HasInternet()) {
        return false;
    }
    // An empty location makes this a silent query, suitable for polling without adding to the
    // tracked requests.
    if (!location.empty() && !IsFullscreenAdShowing()) {
        if (TrackingManager* tracking = AdsTracking()) {
            tracking->TrackAdsReady(AdsType::RewardedVideo, {{"location", location}});
        }
        TraceAds("request", AdsType::RewardedVideo, location, std::nullopt);
    }
    const bool available =
        _Adapter->IsRewardAdAvailable(PlacementAdId(mRewardAdPlacementConfig, placement));
    if (available || rewardAdOnly) {
        return available;
    }
    return _UseInterstitialForRewardAd && _Adapter->IsInterstitialAdAvailable({});
}

bool AdsManager::IsInterstitialAvailabie(const std::string& placement) {
    if (!_Adapter || !Utility::HasInternet()) {
        return false;
    }
    return _Adapter->IsInterstitialAdAvailable(
        PlacementAdId(mInterstitialAdPlacementConfig, placement));
}

void AdsManager::OnRewardAdsViewed(bool result) {
    if (!result) {
        if (TrackingManager* tracking = AdsTracking()) {
            tracking->TrackAdsRewardSkip({});
        }
    } else {
        // The view counter belongs to the record, which this game never has.
        mDataChanged = true;
    }
    // Runs for both results, since ShowRewardVideo raised the popup before the outcome was known.
    if (_ShowSimpleLoadingScreen) {
        CanvasManager::ShowSystemLoadingPopup(false);
    }
}

}  // namespace Tamsel
