#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tamsel {

// One platform's block of the ads configuration: the ad unit ids per type (each a list
// separated by ";", the first the type's default unit) and the placement strings (pairs of
// placement name and ad unit id, separated by ";"). The ids are deployment data: the shipped
// asset holds our own "house-" units, a deployment replaces them (AdUnitSettings).
struct PlatformConfig {
    // One request routine per ad type instead of one for all types.
    bool LoadMultipleAds = true;
    std::string BannerlId;
    std::string InterstitialId;
    std::string RewardedVideoId;
    std::string OfferWallId;
    std::string BannerAdPlacementConfig;
    std::string InterstitialAdPlacementConfig;
    std::string RewardAdPlacementConfig;
    std::string OfferWallPlacementConfig;

    // Reads a JSON object of these keys (each optional); `where` names it in the errors, which
    // name the key and never quote a value. Keys it does not know and values of the wrong type
    // are errors and leave the default.
    static PlatformConfig Read(const nlohmann::json& block, const std::string& where,
                               std::vector<std::string>& errors);
};

// The block's text fields by their JSON names, in one order that the deployment's ad unit
// settings share.
struct PlatformTextField {
    std::string_view name;
    std::string PlatformConfig::*member;
};
inline constexpr std::array<PlatformTextField, 8> kPlatformTextFields{{
    {"BannerlId", &PlatformConfig::BannerlId},
    {"InterstitialId", &PlatformConfig::InterstitialId},
    {"RewardedVideoId", &PlatformConfig::RewardedVideoId},
    {"OfferWallId", &PlatformConfig::OfferWallId},
    {"BannerAdPlacementConfig", &PlatformConfig::BannerAdPlacementConfig},
    {"InterstitialAdPlacementConfig", &PlatformConfig::InterstitialAdPlacementConfig},
    {"RewardAdPlacementConfig", &PlatformConfig::RewardAdPlacementConfig},
    {"OfferWallPlacementConfig", &PlatformConfig::OfferWallPlacementConfig},
}};

}  // namespace Tamsel
