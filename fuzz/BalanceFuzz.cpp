#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/BalanceFields.h"

namespace {

bool Keeps(float value, inkguard::BalanceRule rule) {
    switch (rule) {
        case inkguard::BalanceRule::Finite:
            return std::isfinite(value);
        case inkguard::BalanceRule::AboveZero:
            return std::isfinite(value) && value > 0.0f;
        case inkguard::BalanceRule::AtLeastZero:
            return std::isfinite(value) && value >= 0.0f;
    }
    return false;
}

}  // namespace

// The balance panel's 25 texts, one a line (missing lines are empty fields). A refusal must say
// why and name a field once, in order; an accepted value must keep its field's rule and read
// back exactly from the text the panel then shows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::array<std::string, inkguard::kBalanceFieldCount> texts;
    std::size_t start = 0;
    for (std::string& text : texts) {
        if (start > input.size()) {
            break;
        }
        const std::size_t end = std::min(input.find('\n', start), input.size());
        text = input.substr(start, end - start);
        start = end + 1;
    }
    const inkguard::BalanceParse parse = inkguard::ParseBalance(texts, {});
    std::size_t next = 0;
    for (const inkguard::BalanceProblem& problem : parse.problems) {
        if (problem.reason.empty() || problem.field < next ||
            problem.field >= inkguard::kBalanceFieldCount) {
            __builtin_trap();
        }
        next = problem.field + 1;
    }
    if (!parse.problems.empty()) {
        return 0;
    }
    for (const inkguard::BalanceField& field : inkguard::BalanceFields()) {
        const float value = parse.values.*field.property;
        const inkguard::BalanceValue again =
            inkguard::ParseBalanceText(inkguard::BalanceText(value), field.rule);
        if (!Keeps(value, field.rule) || !again.reason.empty() || !(again.value == value)) {
            __builtin_trap();
        }
    }
    return 0;
}
