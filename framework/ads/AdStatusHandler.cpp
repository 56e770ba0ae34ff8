/*
 * Tracks the readiness of one ad unit by polling, with a limit on how often the network is asked.
 * IsAvailable asks through the query for the unit's type, and OnAdAvailabilityUpdate stores a
 * changed answer with its time.
 */
#include "framework/ads/AdStatusHandler.h"

#include "engine/core/Time.h"

namespace Tamsel {

namespace {

float Now() {
    return static_cast<float>(engine::Time::time());
}

}  // namespace

AdStatusHandler::AdStatusHandler(AdsType type, std::string id) : _Type(type), _Id(std::move(id)) {}

bool AdStatusHandler::IsAvailable(float safeTime) {
    const float now = Now();
    const float interval = _Available ? kAvailableRecheckInterval : kUnavailableRecheckInterval;
    // A ready unit last checked at 10.0 is asked again after 15.0, an unready one after 11.0.
    if (!mOnScreen && now > mLastCheckTime + interval) {
        const bool answer = AskNetwork();
        if (answer == _Available) {
            // An unchanged answer moves only the check time, so the ready-since time keeps
            // counting towards safeTime: ready since 20 with safeTime 2 passes from 22.
            mLastCheckTime = now;
        } else {
            OnAdAvailabilityUpdate(answer);
        }
    }
    return !mOnScreen && _Available && mAdAvailableTime + safeTime <= now;
}

bool AdStatusHandler::AskNetwork() {
    switch (_Type) {
        case AdsType::Banner:
            return BannerAdAvailable();
        case AdsType::Interstitial:
            return InterstitialAdAvailable();
        case AdsType::RewardedVideo:
            return RewardAdAvailable();
        case AdsType::OfferWall:
            return OfferWallAvailable();
        default:
            return _Available;
    }
}

bool AdStatusHandler::BannerAdAvailable() {
    return false;
}

bool AdStatusHandler::InterstitialAdAvailable() {
    return false;
}

bool AdStatusHandler::RewardAdAvailable() {
    return false;
}

bool AdStatusHandler::OfferWallAvailable() {
    return false;
}

void AdStatusHandler::OnAdAvailabilityUpdate(bool result) {
    const float now = Now();
    mLastCheckTime = now;
    _Available = result;
    mAdAvailableTime = result ? now : MaxAvailableTime;
}

}  // namespace Tamsel
