// The adapter's request routines: which unit downloads next, its timeout, the retry delays,
// and the end of each download.
#include <algorithm>
#include <cctype>

#include "engine/core/Time.h"
#include "framework/ads/AdsTracking.h"
#include "framework/ads/BaseAdsAdapter.h"
#include "framework/analytics/FirebaseInstance.h"
#include "framework/services/Utility.h"

namespace Tamsel {

namespace {

std::string UpperName(AdsType type) {
    std::string name(engine::EnumName(type));
    // The character goes through unsigned char because std::toupper is undefined for negative
    // values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

}  // namespace

void BaseAdsAdapter::StartAdsThread() {
    if (!mConfig || mAdsThreadHolder) {
        return;
    }
    // Without an Android block the routines are started per type.
    const bool multiple = mConfig->Android ? mConfig->Android->LoadMultipleAds : true;
    if (!multiple) {
        mAdsThreadHolder = StartRoutine(RequestRoutine(AdsType::NUM, 0.0f));
        return;
    }
    mAdsThreadHolder = StartRoutine(RequestRoutine(AdsType::RewardedVideo, 0.0f));
    StartRoutine(RequestRoutine(AdsType::Interstitial, kRoutineStagger));
    StartRoutine(RequestRoutine(AdsType::Banner, 2 * kRoutineStagger));
    StartRoutine(RequestRoutine(AdsType::OfferWall, 3 * kRoutineStagger));
}

// The unit returned last is passed over once, so a failing unit gives way to others. When nothing
// else qualifies, the result is null and last is reset, which makes the unit eligible again: with
// one unit A that never becomes ready, successive calls return A, null, A. High-priority units are
// searched from the front each time, and a hit there leaves lowStart alone.
BaseAdsAdapter::Handler BaseAdsAdapter::SelectDownload(const std::vector<Handler>& high,
                                                       const std::vector<Handler>& low,
                                                       std::size_t& lowStart, Handler& last) {
    for (const Handler& handler : high) {
        if (!handler->IsAvailable(0.0f) && handler != last) {
            last = handler;
            return handler;
        }
    }
    Handler selection;
    // The usual configuration has one unit per type and so no low-priority units at all.
    for (std::size_t i = 0; i < low.size(); ++i) {
        // Wraps around the list: with three units and lowStart 2 the order is 2, 0, 1.
        const Handler& handler = low[(lowStart + i) % low.size()];
        if (!handler->IsAvailable(0.0f) && handler != last) {
            selection = handler;
            break;
        }
    }
    last = selection;
    // The start moves on by one even when nothing was selected; the empty case is split off
    // because a modulo by zero is undefined.
    lowStart = low.empty() ? 0 : (lowStart + 1) % low.size();
    return selection;
}

engine::Routine BaseAdsAdapter::RequestRoutine(AdsType type, float startDelay) {
    if (startDelay > 0) {
        co_await engine::Wait::Seconds{startDelay};
    }
    // The lists are filtered once, so units registered after this point are not seen by a running
    // routine.
    std::vector<Handler> high;
    std::vector<Handler> low;
    for (const Handler& handler : mAdHighPriorityList) {
        if (type == AdsType::NUM || handler->_Type == type) {
            high.push_back(handler);
        }
    }
    for (const Handler& handler : mAdLowPriorityList) {
        if (type == AdsType::NUM || handler->_Type == type) {
            low.push_back(handler);
        }
    }
    // Low-priority units alone do not keep a routine going; it needs at least one high-priority
    // unit.
    if (high.empty()) {
        co_return;
    }
    std::size_t lowStart = 0;
    std::size_t errorCount = 0;
    Handler last;
    while (true) {
        if (!Utility::DelayHasInternet()) {
            co_await engine::Wait::NextFrame{};
            continue;
        }
        const Handler selection = SelectDownload(high, low, lowStart, last);
        if (!selection) {
            co_await engine::Wait::NextFrame{};
            continue;
        }
        // The selection is kept during this wait: last already names it, so choosing afresh would
        // pass it over.
        while (mFullScreenAdShowing || mCurrentFullscreenAd) {
            co_await engine::Wait::NextFrame{};
        }
        DownloadAd(selection);
        const AdsType selected = selection->_Type;
        float downloadTime = 0.0f;
        while (GetCurrentAdsLoadState(selected) == AdsLoadState::Downloading) {
            // Time is added before the first wait, so the starting frame counts too. With a
            // timeout of 30 s and steady frames of 0.5 s, the 60th pass ends the download.
            downloadTime += engine::Time::deltaTime();
            if (downloadTime >= mConfig->AdsDownloadTimeout) {
                // Set here as well as in the callback, which returns early when the slot is empty;
                // the code after the loop relies on seeing Error.
                SetLoadState(selected, AdsLoadState::Error);
                AdDownloadCallback(selected, false, "timeout");
                break;
            }
            co_await engine::Wait::NextFrame{};
        }
        const AdsLoadState state = GetCurrentAdsLoadState(selected);
        if (state == AdsLoadState::Loaded) {
            errorCount = 0;
            if (TrackingManager* tracking = AdsTracking()) {
                tracking->TrackEvent("ADS_" + UpperName(selected) + "_DOWNLOAD", "value",
                                     downloadTime);
            }
        } else if (state == AdsLoadState::Error) {
            // The count is read before it grows, so with the default interval of 3 s the waits are
            // 3, 5, 7, 9 and then 9 s again until a download succeeds. It belongs to the routine,
            // so in the single-routine mode failures of different types add up.
            const std::size_t step = std::min(errorCount, sAdsErrorDelayTime.size() - 1);
            co_await engine::Wait::Seconds{mConfig->AdsErrorRetryInterval +
                                           sAdsErrorDelayTime[step]};
            ++errorCount;
        }
        // Gives up at least one frame per download, so a download that ends inside DownloadAd
        // cannot keep the loop spinning within a frame.
        co_await engine::Wait::NextFrame{};
    }
}

void BaseAdsAdapter::AdDownloadCallback(AdsType adType, bool result, const std::string& message) {
    const Handler handler = GetCurrentDownload(adType);
    // The type is compared because Slot clamps: a call with NUM would otherwise find and finish an
    // OfferWall download.
    if (!handler || handler->_Type != adType) {
        return;
    }
    if (result) {
        SetLoadState(adType, AdsLoadState::Loaded);
    } else {
        SetLoadState(adType, AdsLoadState::Error);
        if (TrackingManager* tracking = AdsTracking()) {
            tracking->TrackAdsDownloadFail(adType, message);
        }
    }
    handler->OnAdAvailabilityUpdate(result);
    // Emptying the slot makes a repeated notification for the same download return at the top, so
    // its result is reported once.
    mCurrentDownloadArray[Slot(adType)] = nullptr;
}

engine::Routine BaseAdsAdapter::TrackingIdWait() {
    while (true) {
        const TrackingManager* tracking = AdsTracking();
        if (tracking && tracking->IsInited) {
            break;
        }
        co_await engine::Wait::NextFrame{};
    }
    while (!FirebaseInstance::HasInstance()) {
        co_await engine::Wait::NextFrame{};
    }
    // The optional separates "no answer yet" from an empty answer, and shared ownership keeps it
    // alive for both the callback and the wait condition.
    const auto token = std::make_shared<std::optional<std::string>>();
    StartRoutine(FirebaseInstance::CRGetAppToken([token](const std::string& id) { *token = id; }));
    const engine::Wait::Until answered{[token] { return token->has_value(); }};
    co_await answered;
    // An empty token still ends the wait, but sets no user id.
    if (!token->value().empty()) {
        SetCustomUserId(token->value());
    }
}

}  // namespace Tamsel
