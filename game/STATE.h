#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/resources/EnumNames.h"

namespace inkguard {

// The round state. Written directly by the controller, the line, the stage and the menus.
enum class STATE : std::int32_t { NONE = 0, READY = 1, WAITINGDRAW = 2, FALLING = 3, END = 4 };

}  // namespace inkguard

template <>
struct engine::EnumNames<inkguard::STATE> {
    static constexpr std::array<std::string_view, 5> names{"NONE", "READY", "WAITINGDRAW",
                                                           "FALLING", "END"};
};
