#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameControler.h"

namespace inkguard {

// What a tuning value may be, besides a finite number.
enum class BalanceRule {
    // Any finite number (the gravity scale may be 0 or turn gravity round).
    Finite,
    // Masses, speeds and the shot period: a body of no mass, a chaser that stands or a gun
    // that fires every tick make no sense.
    AboveZero,
    // Drags and the line's mass per point: 0 means none.
    AtLeastZero,
};

// One text field of the balance panel: its name, the name of the tuning value it edits, that
// value and its rule.
struct BalanceField {
    std::string_view name;
    std::string_view propertyName;
    float TuningValues::*property;
    BalanceRule rule;
};

inline constexpr std::size_t kBalanceFieldCount = 25;

// The panel's fields in their fixed order, one per tuning value.
const std::array<BalanceField, kBalanceFieldCount>& BalanceFields();

// A field whose text cannot be applied: its place in BalanceFields(), and why ("\"x\" is not a
// number", "\"0\" must be above 0").
struct BalanceProblem {
    std::size_t field;
    std::string reason;
};

// One field's text read as a tuning value: the whole text is a decimal number ("2", "-0.5",
// "1e3"), read the same whatever the locale, with no blanks, sign "+" or digit grouping; it
// must be finite, fit a float and keep `rule`. On failure `reason` says why, else it is empty.
struct BalanceValue {
    float value = 0.0f;
    std::string reason;
};
BalanceValue ParseBalanceText(std::string_view text, BalanceRule rule);

// Every field read, in order. `values` holds the parsed values over `current` and is to be
// used only when `problems` is empty: a panel applies all of its fields or none.
struct BalanceParse {
    TuningValues values;
    std::vector<BalanceProblem> problems;
};
BalanceParse ParseBalance(const std::array<std::string, kBalanceFieldCount>& texts,
                          const TuningValues& current);

// The shortest decimal text that reads back as exactly `value` ("3", "0.05"), locale-free.
std::string BalanceText(float value);

}  // namespace inkguard
