#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/resources/EnumNames.h"

namespace Tamsel {

// The kinds of advertisement. NUM is the number of kinds (and, for the adapter's request
// routine, every kind at once).
enum class AdsType : std::int32_t {
    Banner = 0,
    Interstitial = 1,
    RewardedVideo = 2,
    InterstitialRewardedVideo = 3,
    OfferWall = 4,
    NUM = 5
};

}  // namespace Tamsel

template <>
struct engine::EnumNames<Tamsel::AdsType> {
    static constexpr std::array<std::string_view, 6> names{
        "Banner", "Interstitial", "RewardedVideo", "InterstitialRewardedVideo", "OfferWall", "NUM"};
};
