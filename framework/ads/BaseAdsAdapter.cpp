/*
 * Builds the ad unit handlers from the configuration, answers whether a unit is ready, and keeps a
 * load state and a download slot per ad type. UpdateDownloadList creates one handler per id and
 * shares it between the id map, a priority list and, for first units, the default list of the
 * type. The availability queries read the map and the default lists, while the request routines
 * copy the priority lists when they start, so the lists must be built before that. The show calls
 * here only refuse; a subclass overrides them.
 */
#include "framework/ads/BaseAdsAdapter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/AdsPlacements.h"

namespace Tamsel {

namespace {

// The order in which the types get their units: rewarded videos first, banners last.
constexpr std::array<AdsType, 4> kListOrder{AdsType::RewardedVideo, AdsType::OfferWall,
                                            AdsType::Interstitial, AdsType::Banner};

}  // namespace

void BaseAdsAdapter::Awake() {
    mAdsLoadStateArray.fill(AdsLoadState::Idle);
    mCurrentDownloadArray.fill(nullptr);
    StartRoutine(TrackingIdWait());
}

std::size_t BaseAdsAdapter::Slot(AdsType type) {
    // Types 0 to 4 get their own entry; NUM (5) is clamped to 4, which keeps the index inside the
    // arrays but lands on the entry of OfferWall.
    return std::min(static_cast<std::size_t>(type), std::size_t{4});
}

void BaseAdsAdapter::SetLoadState(AdsType type, AdsLoadState state) {
    mAdsLoadStateArray[Slot(type)] = state;
}

bool BaseAdsAdapter::IsAdEnabled(AdsType type) const {
    return mAdsManager ? mAdsManager->IsAdEnabled(type) : true;
}

void BaseAdsAdapter::Init(const BaseAdapterConfig& config) {
    mConfig = config;
}

void BaseAdsAdapter::SetBannerPosition(BannerPosition position) {
    mBannerPosition = position;
}

void BaseAdsAdapter::ShowAdsBanner() {
    mBannerAdVisibility = true;
}

void BaseAdsAdapter::HideAdsBanner() {
    mBannerAdVisibility = false;
}

bool BaseAdsAdapter::ShowAdsInterstitial(BoolCallback, const std::string&) {
    return false;
}

bool BaseAdsAdapter::ShowAdsReward(BoolCallback, const std::string&) {
    return false;
}

bool BaseAdsAdapter::ShowOfferWall(const std::string&) {
    return false;
}

void BaseAdsAdapter::CheckOfferwallReward() {}

void BaseAdsAdapter::SetCustomUserId(const std::string&) {}

BaseAdsAdapter::Handler BaseAdsAdapter::CreateAdHandler(AdsType type, const std::string& id) {
    return std::make_shared<AdStatusHandler>(type, id);
}

// Registers units in three passes: the first id of each type, then the placement ids, then the
// remaining ids, with the types taking turns in kListOrder inside a pass. With all types enabled,
// rewarded ids "r1;r2", rewarded placements "shop;p1" and the interstitial id "i1" give the high
// list r1, i1 and the low list p1, r2. Nothing is cleared first, so a second call only adds ids
// that are not registered yet.
void BaseAdsAdapter::UpdateDownloadList() {
    if (!mConfig || !mConfig->Android) {
        engine::Log::Error("The ads adapter has no Android block; no ads are loaded");
        return;
    }
    const PlatformConfig& block = *mConfig->Android;
    auto ids = [&block](AdsType type) {
        switch (type) {
            case AdsType::Banner:
                return SplitAdList(block.BannerlId);
            case AdsType::Interstitial:
                return SplitAdList(block.InterstitialId);
            case AdsType::RewardedVideo:
                return SplitAdList(block.RewardedVideoId);
            default:
                return SplitAdList(block.OfferWallId);
        }
    };
    auto placements = [&block](AdsType type) {
        switch (type) {
            case AdsType::Banner:
                return SplitAdList(block.BannerAdPlacementConfig);
            case AdsType::Interstitial:
                return SplitAdList(block.InterstitialAdPlacementConfig);
            case AdsType::RewardedVideo:
                return SplitAdList(block.RewardAdPlacementConfig);
            default:
                return SplitAdList(block.OfferWallPlacementConfig);
        }
    };
    auto defaults = [this](AdsType type) -> std::vector<Handler>& {
        switch (type) {
            case AdsType::Banner:
                return mDefaultBannerAdList;
            case AdsType::Interstitial:
                return mDefaultInterstitialAdList;
            case AdsType::RewardedVideo:
                return mDefaultRewardAdList;
            default:
                return mDefaultOfferWallList;
        }
    };
    // An empty id is no unit: it would name nothing to the network.
    auto registerUnit = [this](AdsType type, const std::string& id) -> Handler {
        // The map is keyed by id alone, so an id configured twice, even for two types, belongs to
        // whichever pass and type reaches it first. The null result tells the caller to add
        // nothing to its lists.
        if (id.empty() || mAdDownloadHandler.contains(id)) {
            return nullptr;
        }
        Handler handler = CreateAdHandler(type, id);
        mAdDownloadHandler[id] = handler;
        return handler;
    };

    std::array<std::vector<std::string>, 4> idLists;
    std::array<std::vector<std::string>, 4> placementLists;
    std::size_t pairs = 0;
    std::size_t longest = 0;
    for (std::size_t t = 0; t < kListOrder.size(); ++t) {
        idLists[t] = ids(kListOrder[t]);
        placementLists[t] = placements(kListOrder[t]);
        // Integer division drops a trailing name without an id: five elements count as two pairs.
        pairs = std::max(pairs, placementLists[t].size() / 2);
        longest = std::max(longest, idLists[t].size());
    }
    for (std::size_t t = 0; t < kListOrder.size(); ++t) {
        if (!IsAdEnabled(kListOrder[t])) {
            continue;
        }
        // Calling front() needs no check, since SplitAdList returns at least one element even for
        // an empty string.
        if (Handler handler = registerUnit(kListOrder[t], idLists[t].front())) {
            mAdHighPriorityList.push_back(handler);
            defaults(kListOrder[t]).push_back(handler);
        }
    }
    for (std::size_t k = 0; k < pairs; ++k) {
        for (std::size_t t = 0; t < kListOrder.size(); ++t) {
            // The pair count is the maximum over the types, so shorter lists must be skipped here.
            // The id of pair k is element 2k + 1, for example element 3 for k = 1.
            if (IsAdEnabled(kListOrder[t]) && 2 * k + 1 < placementLists[t].size()) {
                if (Handler handler = registerUnit(kListOrder[t], placementLists[t][2 * k + 1])) {
                    mAdLowPriorityList.push_back(handler);
                }
            }
        }
    }
    // Starts at 1 because element 0 of each list was already handled as the default unit.
    for (std::size_t j = 1; j < longest; ++j) {
        for (std::size_t t = 0; t < kListOrder.size(); ++t) {
            if (IsAdEnabled(kListOrder[t]) && j < idLists[t].size()) {
                if (Handler handler = registerUnit(kListOrder[t], idLists[t][j])) {
                    mAdLowPriorityList.push_back(handler);
                }
            }
        }
    }
}

// Records the download only. RequestRoutine waits for as long as this state stays Downloading, and
// AdDownloadCallback finds the unit through the slot, so an override has to keep both up to date.
void BaseAdsAdapter::DownloadAd(const Handler& ad) {
    SetLoadState(ad->_Type, AdsLoadState::Downloading);
    mCurrentDownloadArray[Slot(ad->_Type)] = ad;
}

bool BaseAdsAdapter::IsIdAvailable(const std::string& adId) {
    const auto found = mAdDownloadHandler.find(adId);
    return found != mAdDownloadHandler.end() && found->second->IsAvailable(AdsAvailableSafeTime);
}

bool BaseAdsAdapter::AnyDefaultAvailable(const std::vector<Handler>& list) {
    // Every unit is asked, as each asking may refresh its bookkeeping.
    bool any = false;
    for (const Handler& handler : list) {
        // The call stands to the left of ||, since on the right it would be skipped once one unit
        // was ready.
        any = handler->IsAvailable(AdsAvailableSafeTime) || any;
    }
    return any;
}

bool BaseAdsAdapter::IsInterstitialAdAvailable(const std::string& adId) {
    return adId.empty() ? AnyDefaultAvailable(mDefaultInterstitialAdList) : IsIdAvailable(adId);
}

bool BaseAdsAdapter::IsRewardAdAvailable(const std::string& adId) {
    return adId.empty() ? AnyDefaultAvailable(mDefaultRewardAdList) : IsIdAvailable(adId);
}

bool BaseAdsAdapter::IsOfferWallAvailable(const std::string& adId) {
    return adId.empty() ? AnyDefaultAvailable(mDefaultOfferWallList) : IsIdAvailable(adId);
}

void BaseAdsAdapter::AddInterstitialCallback(BoolCallback callback) {
    // An empty function must not enter the chain, because calling it later would throw
    // std::bad_function_call.
    if (!callback) {
        return;
    }
    if (!mInterstitialAdCallback) {
        mInterstitialAdCallback = std::move(callback);
        return;
    }
    // The old callback moves into the new lambda, so each addition wraps the chain once more:
    // after adding A, B and C, the outer call runs A and B through first, then C through next.
    mInterstitialAdCallback = [first = std::move(mInterstitialAdCallback),
                               next = std::move(callback)](bool result) {
        first(result);
        next(result);
    };
}

void BaseAdsAdapter::AddRewardCallback(BoolCallback callback) {
    if (!callback) {
        return;
    }
    if (!mRewardAdCallback) {
        mRewardAdCallback = std::move(callback);
        return;
    }
    mRewardAdCallback = [first = std::move(mRewardAdCallback),
                         next = std::move(callback)](bool result) {
        first(result);
        next(result);
    };
}

BaseAdsAdapter::Handler BaseAdsAdapter::GetCurrentDownload(AdsType type) const {
    return mCurrentDownloadArray[Slot(type)];
}

AdsLoadState BaseAdsAdapter::GetCurrentAdsLoadState(AdsType type) const {
    return mAdsLoadStateArray[Slot(type)];
}

// Idle ends the wait in RequestRoutine without counting as a failure, so no retry delay follows.
// With the slot empty, a late end-of-download notification is ignored by AdDownloadCallback until
// another download of the type fills the slot.
void BaseAdsAdapter::ForceFreeCurrentDownload(AdsType type) {
    mCurrentDownloadArray[Slot(type)] = nullptr;
    SetLoadState(type, AdsLoadState::Idle);
}

}  // namespace Tamsel
