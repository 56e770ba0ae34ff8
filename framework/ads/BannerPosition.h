/*
 * Defines the banner's screen positions and their names; the names stand in the order of the
 * values, so a new position needs an entry in both, at the same index.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/resources/EnumNames.h"

namespace Tamsel {

// Where the banner sits on the screen.
enum class BannerPosition : std::int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

}  // namespace Tamsel

template <>
struct engine::EnumNames<Tamsel::BannerPosition> {
    static constexpr std::array<std::string_view, 7> names{
        "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
};
