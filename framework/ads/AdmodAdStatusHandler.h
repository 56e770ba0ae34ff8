#pragma once

#include <optional>
#include <string>

#include "framework/ads/AdStatusHandler.h"
#include "sdk/AdNetwork.h"

namespace Tamsel {

// One ad unit of the AdMob network: the bookkeeping plus the network's ad object of the unit
// (only the one matching _Type is ever set). The network belongs to the adapter and outlives
// its handlers. Main thread only.
class AdmodAdStatusHandler : public AdStatusHandler {
public:
    AdmodAdStatusHandler(AdsType type, std::string id, sdk::AdNetwork* network);

    std::optional<sdk::AdNetwork::AdId> bannerData;
    std::optional<sdk::AdNetwork::AdId> interstitialData;
    std::optional<sdk::AdNetwork::AdId> rewardedVideoData;

    // Stores `ad` as the object of the unit's type, releasing one it held before.
    void AssignData(sdk::AdNetwork::AdId ad);
    // The object of the unit's type, if any.
    std::optional<sdk::AdNetwork::AdId> Data() const;
    // Whether `ad` is the object the unit holds now: notifications of an older object (one
    // that timed out and was released) are not about the unit's current ad.
    bool Holds(sdk::AdNetwork::AdId ad) const { return Data() == ad; }

    bool BannerAdAvailable() override;
    bool InterstitialAdAvailable() override;
    bool RewardAdAvailable() override;
    bool OfferWallAvailable() override;
    // On false the object is let go: a banner view or an interstitial is destroyed, a rewarded
    // ad is released (what it already started is still delivered).
    void OnAdAvailabilityUpdate(bool result) override;

private:
    void ReleaseData();

    sdk::AdNetwork* mNetwork;
};

}  // namespace Tamsel
