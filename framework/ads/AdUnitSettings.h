#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ads/PlatformConfig.h"

namespace Tamsel {

// A deployment's ad unit ids and placement strings, the optional "adUnits" object of the
// deployment settings:
//   {"BannerlId": "...", "InterstitialId": "...", "RewardedVideoId": "...", "OfferWallId": "...",
//    "BannerAdPlacementConfig": "...", ... (the four placement strings)}
// Each value given replaces the configuration asset's Android value at start. The ids of a real
// deployment are never logged: errors about them name the key, never the value.
struct AdUnitSettings {
    // By the index of kPlatformTextFields; absent where the deployment gives none.
    std::array<std::optional<std::string>, kPlatformTextFields.size()> values;

    bool Empty() const;
    void ApplyTo(PlatformConfig& block) const;

    // `where` names the object in the errors.
    static AdUnitSettings Read(const nlohmann::json& object, const std::string& where,
                               std::vector<std::string>& errors);
};

}  // namespace Tamsel
