#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/resources/EnumNames.h"

namespace inkguard {

// The protagonist's footing in a level, given by the stage template.
enum class CHAR_STATUS : std::int32_t { NORMAL = 0, ON_WALL = 1, ON_SLIDE = 2, BALLOON = 3 };

}  // namespace inkguard

template <>
struct engine::EnumNames<inkguard::CHAR_STATUS> {
    static constexpr std::array<std::string_view, 4> names{"NORMAL", "ON_WALL", "ON_SLIDE",
                                                           "BALLOON"};
};
