/*
 * Connects the ad network to the download lists and the banner display. Init creates the network,
 * and its completion builds the lists. DownloadAd then creates an ad object with a listener whose
 * notifications are queued to the main thread, where OnLoadResult updates the unit and shows or
 * hides the banner. mBannerAdVisibility holds the wish for a banner, separate from whether one is
 * ready, so the wish can come before the load.
 */
#include "framework/ads/AdmobAdapter.h"

#include "framework/ads/AdsManager.h"
#include "framework/services/MainThreadDispatcher.h"
#include "framework/services/Utility.h"

namespace Tamsel {

sdk::AdPosition AdmobAdapter::ToAdPosition(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return sdk::AdPosition::Top;
        case BannerPosition::TopLeft:
            return sdk::AdPosition::TopLeft;
        case BannerPosition::TopRight:
            return sdk::AdPosition::TopRight;
        case BannerPosition::BottomLeft:
            return sdk::AdPosition::BottomLeft;
        case BannerPosition::BottomRight:
            return sdk::AdPosition::BottomRight;
        case BannerPosition::Center:
            return sdk::AdPosition::Center;
        default:
            return sdk::AdPosition::Bottom;
    }
}

void AdmobAdapter::Init(const BaseAdapterConfig& config) {
    BaseAdsAdapter::Init(config);
    Config = config;
    // The network is made once; handlers keep a plain pointer to it, so a second Init must not
    // replace it.
    if (mNetwork) {
        return;
    }
    mNetwork = std::make_unique<sdk::AdNetwork>(Utility::GetSavePath());
    engine::Ref<AdmobAdapter> self(this);
    // The completion comes on the network's thread; the lists are built on the main thread.
    mNetwork->Initialize(
        [self] { MainThreadDispatcher::Enqueue(self, [self] { self->OnNetworkInitialized(); }); });
}

void AdmobAdapter::OnNetworkInitialized() {
    // A repeated completion must not build the lists again.
    if (mInited) {
        return;
    }
    UpdateDownloadList();
    mInited = true;
}

void AdmobAdapter::Update() {
    if (mNetwork) {
        mNetwork->Advance();
    }
}

BaseAdsAdapter::Handler AdmobAdapter::CreateAdHandler(AdsType type, const std::string& id) {
    // The handler borrows the network and does not own it. It gets null if created before Init.
    return std::make_shared<AdmodAdStatusHandler>(type, id, mNetwork.get());
}

// Builds the callbacks for one ad object. They hold the handler and the box by shared pointer, so
// both outlive the download call. A banner gets only the load and opening callbacks; the
// full-screen kinds add close and show failure, and a rewarded ad also adds the reward.
sdk::AdListener AdmobAdapter::Listen(const AdmobHandler& handler,
                                     const std::shared_ptr<AdId>& box) {
    // Each runs on the network's thread and only queues; the box is read on the main thread.
    const engine::Ref<AdmobAdapter> self(this);
    const AdsType type = handler->_Type;
    sdk::AdListener listener;
    listener.onLoaded = [self, handler, box] {
        MainThreadDispatcher::Enqueue(
            self, [self, handler, box] { self->OnLoadResult(handler, *box, true, {}); });
    };
    listener.onFailedToLoad = [self, handler, box](const std::string& message) {
        MainThreadDispatcher::Enqueue(self, [self, handler, box, message] {
            self->OnLoadResult(handler, *box, false, message);
        });
    };
    if (type == AdsType::Banner) {
        listener.onOpening = [self, handler, box] {
            MainThreadDispatcher::Enqueue(
                self, [self, handler, box] { self->OnBannerOpening(handler, *box); });
        };
        return listener;
    }
    listener.onOpening = [self, box] {
        MainThreadDispatcher::Enqueue(self, [self, box] { self->OnFullScreenOpening(*box); });
    };
    listener.onClosed = [self, box] {
        MainThreadDispatcher::Enqueue(self, [self, box] { self->OnFullScreenClosed(*box); });
    };
    listener.onFailedToShow = [self, box](const std::string& message) {
        MainThreadDispatcher::Enqueue(
            self, [self, box, message] { self->OnFailedToShow(*box, message); });
    };
    if (type == AdsType::RewardedVideo) {
        listener.onEarnedReward = [self, box] {
            MainThreadDispatcher::Enqueue(self, [self, box] { self->OnEarnedReward(*box); });
        };
    }
    return listener;
}

void AdmobAdapter::DownloadAd(const Handler& ad) {
    BaseAdsAdapter::DownloadAd(ad);
    const auto handler = std::dynamic_pointer_cast<AdmodAdStatusHandler>(ad);
    if (!handler || !mNetwork) {
        return;
    }
    // The listener has to exist before the network can return an id, so it captures this box,
    // which is filled when the create call returns. Queued notifications read the id from it
    // later.
    const auto box = std::make_shared<AdId>(0);
    switch (handler->_Type) {
        case AdsType::Banner:
            *box = mNetwork->CreateBanner(handler->_Id, ToAdPosition(mBannerPosition),
                                          Listen(handler, box));
            break;
        case AdsType::Interstitial:
            *box = mNetwork->CreateInterstitial(handler->_Id, Listen(handler, box));
            break;
        case AdsType::RewardedVideo:
            *box = mNetwork->CreateRewarded(handler->_Id, Listen(handler, box));
            break;
        default:
            // The network has no offerwall: the download ends by its timeout.
            return;
    }
    // The handler takes the id before loading starts, so that OnLoadResult finds it through Holds
    // and does not drop the result as stale.
    handler->AssignData(*box);
    mNetwork->Load(*box);
}

// Applies a load result in two steps: first the unit's state, then what follows for its type. The
// order matters for banners, because ShowAdsBanner reaches the network only if the handler is
// already marked available.
void AdmobAdapter::OnLoadResult(const AdmobHandler& handler, AdId ad, bool success,
                                const std::string& message) {
    if (!handler->Holds(ad)) {
        return;
    }
    const AdsType type = handler->_Type;
    if (GetCurrentDownload(type) == handler) {
        AdDownloadCallback(type, success, message);
    } else {
        // An older object of the unit, such as a banner that loaded again by itself.
        handler->OnAdAvailabilityUpdate(success);
        ForceFreeCurrentDownload(type);
    }
    if (type == AdsType::Banner) {
        // A failed load also comes through here; ReadyBanner then returns null if the default
        // banner is not available, and nothing is shown.
        if (mBannerAdVisibility) {
            ShowAdsBanner();
        } else {
            AdsManager::EventOnBannerAdsChanged.Raise(false);
            HideAdsBanner();
        }
    } else if (type == AdsType::RewardedVideo) {
        // A newer result replaces a notification still waiting, so a success followed quickly by a
        // failure raises the event once, for the failure.
        StopRoutine(mDelayedRewardNotification);
        mDelayedRewardNotification = {};
        if (success) {
            mDelayedRewardNotification = StartRoutine(DelayedRewardNotification());
        } else {
            InternalEventOnRewardAdsChanged.Raise();
        }
    }
}

// Holds back the news of a loaded rewarded ad until AdsAvailableSafeTime has passed, plus one
// frame, whereas a failure is announced at once. The handle is cleared before the event, so
// listeners find no notification pending.
engine::Routine AdmobAdapter::DelayedRewardNotification() {
    co_await engine::Wait::Seconds{AdsAvailableSafeTime};
    co_await engine::Wait::NextFrame{};
    mDelayedRewardNotification = {};
    InternalEventOnRewardAdsChanged.Raise();
}

AdmodAdStatusHandler* AdmobAdapter::ReadyBanner() const {
    if (mDefaultBannerAdList.empty() || !mNetwork) {
        return nullptr;
    }
    auto* banner = dynamic_cast<AdmodAdStatusHandler*>(mDefaultBannerAdList.front().get());
    // Both conditions are needed: the flag says that the ad is loaded, and bannerData is the id
    // that the callers dereference.
    return banner && banner->_Available && banner->bannerData ? banner : nullptr;
}

void AdmobAdapter::ShowAdsBanner() {
    // Recorded even when no banner is ready, so that OnLoadResult shows one when it loads.
    mBannerAdVisibility = true;
    if (AdmodAdStatusHandler* banner = ReadyBanner()) {
        mNetwork->Show(*banner->bannerData);
        AdsManager::EventOnBannerAdsChanged.Raise(true);
    }
}

void AdmobAdapter::HideAdsBanner() {
    AdsManager::EventOnBannerAdsChanged.Raise(false);
    mBannerAdVisibility = false;
    if (AdmodAdStatusHandler* banner = ReadyBanner()) {
        mNetwork->Hide(*banner->bannerData);
    }
}

void AdmobAdapter::SetBannerPosition(BannerPosition position) {
    // Kept for banners created later by DownloadAd; one that is ready is moved right away.
    mBannerPosition = position;
    if (AdmodAdStatusHandler* banner = ReadyBanner()) {
        mNetwork->SetPosition(*banner->bannerData, ToAdPosition(position));
    }
}

void AdmobAdapter::OnBannerOpening(const AdmobHandler& handler, AdId ad) {
    // A banner can open after it was hidden, so it is hidden again here unless it is wanted.
    if (handler->Holds(ad) && !mBannerAdVisibility) {
        HideAdsBanner();
    }
}

}  // namespace Tamsel
