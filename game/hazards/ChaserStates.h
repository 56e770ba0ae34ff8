/*
 * Defines the direction and state enums of the three ground chasers, together with the EnumNames
 * tables that hold their texts. The values of each enum run from zero without gaps and its table
 * lists the names in the same order, so KILLER_STATE::DIE_BOMB is 8 and names[8] is "DIE_BOMB".
 * Adding or moving a value means changing the table and its size as well.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/resources/EnumNames.h"

namespace inkguard {

// Running directions and states of the ground chasers. Entry states do their one-shot work in
// one tick and move on to the lasting state after them.
enum class CAR_MOVE : std::int32_t { LEFT = 0, RIGHT = 1 };
// With no attack states, DIE is 5 here but 7 for the killer and the wolf, so a number from one
// enum must not be read as another's.
enum class CAR_STATE : std::int32_t {
    NONE = 0,
    IDLE = 1,
    WAITING = 2,
    START_RUN = 3,
    RUNING = 4,
    DIE = 5,
    DIEING = 6
};

enum class KILLER_MOVE : std::int32_t { LEFT = 0, RIGHT = 1 };
enum class KILLER_STATE : std::int32_t {
    NONE = 0,
    IDLE = 1,
    WAITING = 2,
    START_RUN = 3,
    RUNING = 4,
    ATTACK = 5,
    ATTACKING = 6,
    DIE = 7,
    DIE_BOMB = 8,
    DIEING = 9
};

enum class WOLF_MOVE : std::int32_t { LEFT = 0, RIGHT = 1 };
// There is no DIE_BOMB here, which puts DIEING at 8 where the killer has 9.
enum class WOLF_STATE : std::int32_t {
    NONE = 0,
    IDLE = 1,
    WAITING = 2,
    START_RUN = 3,
    RUNING = 4,
    ATTACK = 5,
    ATTACKING = 6,
    DIE = 7,
    DIEING = 8
};

}  // namespace inkguard

template <>
struct engine::EnumNames<inkguard::CAR_MOVE> {
    static constexpr std::array<std::string_view, 2> names{"LEFT", "RIGHT"};
};
template <>
struct engine::EnumNames<inkguard::CAR_STATE> {
    // Too many names for the array size fail to compile, but too few compile and leave empty texts
    // at the end.
    static constexpr std::array<std::string_view, 7> names{"NONE",   "IDLE", "WAITING", "START_RUN",
                                                           "RUNING", "DIE",  "DIEING"};
};
template <>
struct engine::EnumNames<inkguard::KILLER_MOVE> {
    static constexpr std::array<std::string_view, 2> names{"LEFT", "RIGHT"};
};
template <>
struct engine::EnumNames<inkguard::KILLER_STATE> {
    static constexpr std::array<std::string_view, 10> names{
        "NONE",   "IDLE",      "WAITING", "START_RUN", "RUNING",
        "ATTACK", "ATTACKING", "DIE",     "DIE_BOMB",  "DIEING"};
};
template <>
struct engine::EnumNames<inkguard::WOLF_MOVE> {
    static constexpr std::array<std::string_view, 2> names{"LEFT", "RIGHT"};
};
template <>
struct engine::EnumNames<inkguard::WOLF_STATE> {
    static constexpr std::array<std::string_view, 9> names{
        "NONE", "IDLE", "WAITING", "START_RUN", "RUNING", "ATTACK", "ATTACKING", "DIE", "DIEING"};
};
