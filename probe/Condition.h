#pragma once

#include <string>

namespace inkguard {

// A condition of an "until" step, checked between ticks:
//   "state == END" (also !=), "level >= 4" (also <, <=, >, ==, !=),
//   "Type.field == value" for any described field, and "result shown".
// Throws ProbeError for a condition it cannot read.
bool EvaluateCondition(const std::string& condition);

}  // namespace inkguard
