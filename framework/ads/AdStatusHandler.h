#pragma once

#include <limits>
#include <string>

#include "framework/ads/AdsType.h"

namespace Tamsel {

// The bookkeeping of one ad unit: whether an ad of it is loaded and ready, since when, and when
// that was last asked of the network. Main thread only.
class AdStatusHandler {
public:
    static constexpr float MaxAvailableTime = std::numeric_limits<float>::max();
    // Seconds between two askings of the network while the unit is ready, and while it is not.
    static constexpr float kAvailableRecheckInterval = 5.0f;
    static constexpr float kUnavailableRecheckInterval = 1.0f;

    AdStatusHandler(AdsType type, std::string id);
    virtual ~AdStatusHandler() = default;
    AdStatusHandler(const AdStatusHandler&) = delete;
    AdStatusHandler& operator=(const AdStatusHandler&) = delete;

    AdsType _Type;
    std::string _Id;
    bool _Available = false;
    // Game time of the last confirmation of _Available; -1 before the first.
    float mLastCheckTime = -1.0f;
    // Game time since which the ad is ready; MaxAvailableTime while none is.
    float mAdAvailableTime = MaxAvailableTime;
    // The unit's ad is on screen: the network no longer counts it as loaded, and an availability
    // check must not release it before its close is handled.
    bool mOnScreen = false;

    // Ready, and ready for at least `safeTime` seconds; false while on screen. Asks the network
    // again (the type query) when the last asking is older than the re-check interval, never
    // while on screen. Cheap between askings.
    virtual bool IsAvailable(float safeTime);
    // What the network says about the unit's ad object; false in this base.
    virtual bool BannerAdAvailable();
    virtual bool InterstitialAdAvailable();
    virtual bool RewardAdAvailable();
    virtual bool OfferWallAvailable();
    // Records a new answer: the check time, the flag and, when ready, since when.
    virtual void OnAdAvailabilityUpdate(bool result);

private:
    // The type query of _Type; other types keep _Available.
    bool AskNetwork();
};

}  // namespace Tamsel
