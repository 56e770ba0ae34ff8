#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace inkguard {

enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// A condition of an "until" step, read once and checked between ticks:
//   "state == END" (also !=), "level >= 4" (also <, <=, >, ==, !=),
//   "Type.field == value" for any described field, and "result shown".
struct Condition {
    // As written, for the report.
    std::string text;
    // "result shown": the round's result screen is up; the fields below are unused.
    bool resultShown = false;
    std::string type;
    std::string field;
    Comparison comparison = Comparison::Equal;
    // A number, true, false, null, or a name (an enumeration value).
    nlohmann::json value;
};

// Reads a condition without looking at the game: whether the type and field exist is only
// known once it runs. Throws ProbeError for text it cannot read.
Condition ParseCondition(std::string_view text);

// Checks the condition against the loaded scenes. Throws ProbeError when the type or field
// is not there, or an ordering compares something that is not a number.
bool EvaluateCondition(const Condition& condition);

}  // namespace inkguard
