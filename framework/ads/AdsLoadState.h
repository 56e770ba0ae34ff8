#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/resources/EnumNames.h"

namespace Tamsel {

// Where the download of one ad type stands, kept per type by the adapter: Downloading from the
// request until the network answers or the download times out, then Loaded or Error; Idle again
// only when a late notification of an older ad object frees the slot.
enum class AdsLoadState : std::int32_t { Idle = 0, Downloading = 1, Loaded = 2, Error = 3 };

}  // namespace Tamsel

template <>
struct engine::EnumNames<Tamsel::AdsLoadState> {
    static constexpr std::array<std::string_view, 4> names{"Idle", "Downloading", "Loaded",
                                                           "Error"};
};
