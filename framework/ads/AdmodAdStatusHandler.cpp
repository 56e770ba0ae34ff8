/*
 * Holds the network's object for one ad unit and answers from it whether that unit has something
 * to show. _Type picks which optional is written and read. Interstitials and rewarded videos ask
 * the network on each call, while a banner goes by the _Available flag. An object leaves through
 * ReleaseData, either when AssignData brings a new one or when availability turns false.
 */
#include "framework/ads/AdmodAdStatusHandler.h"

namespace Tamsel {

AdmodAdStatusHandler::AdmodAdStatusHandler(AdsType type, std::string id, sdk::AdNetwork* network)
    : AdStatusHandler(type, std::move(id)), mNetwork(network) {}

void AdmodAdStatusHandler::AssignData(sdk::AdNetwork::AdId ad) {
    // Must come before the store: once the slot is overwritten, the old id is lost and its object
    // could no longer be given back to the network.
    ReleaseData();
    switch (_Type) {
        case AdsType::Banner:
            bannerData = ad;
            break;
        case AdsType::Interstitial:
            interstitialData = ad;
            break;
        case AdsType::RewardedVideo:
            rewardedVideoData = ad;
            break;
        default:
            break;
    }
}

std::optional<sdk::AdNetwork::AdId> AdmodAdStatusHandler::Data() const {
    switch (_Type) {
        case AdsType::Banner:
            return bannerData;
        case AdsType::Interstitial:
            return interstitialData;
        case AdsType::RewardedVideo:
            return rewardedVideoData;
        default:
            return std::nullopt;
    }
}

bool AdmodAdStatusHandler::BannerAdAvailable() {
    return bannerData && _Available;
}

bool AdmodAdStatusHandler::InterstitialAdAvailable() {
    return interstitialData && mNetwork && mNetwork->IsLoaded(*interstitialData);
}

bool AdmodAdStatusHandler::RewardAdAvailable() {
    return rewardedVideoData && mNetwork && mNetwork->IsLoaded(*rewardedVideoData);
}

bool AdmodAdStatusHandler::OfferWallAvailable() {
    return false;
}

void AdmodAdStatusHandler::OnAdAvailabilityUpdate(bool result) {
    AdStatusHandler::OnAdAvailabilityUpdate(result);
    // Once the object is gone Data() is empty, so Holds() is false for late notifications about
    // it.
    if (!result) {
        ReleaseData();
    }
}

void AdmodAdStatusHandler::ReleaseData() {
    if (bannerData) {
        if (mNetwork) {
            mNetwork->Destroy(*bannerData);
        }
        bannerData.reset();
    } else if (interstitialData) {
        if (mNetwork) {
            mNetwork->Destroy(*interstitialData);
        }
        interstitialData.reset();
    } else if (rewardedVideoData) {
        if (mNetwork) {
            mNetwork->Release(*rewardedVideoData);
        }
        rewardedVideoData.reset();
    }
}

}  // namespace Tamsel
