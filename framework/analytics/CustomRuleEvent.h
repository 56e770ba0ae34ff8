#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/EnumNames.h"
#include "framework/analytics/AnalyticParameters.h"

namespace Tamsel {

// One rule that turns an analytics event into an attribution event: when an event named
// `eventName` arrives and the rule's test passes, the attribution event `appsflyerEventName`
// is sent (without parameters). Build() checks the rule and chooses its test once; ProcessEvent
// runs it. Plain data; copyable.
class CustomRuleEvent {
public:
    enum class eCompareType : std::int32_t {
        None = 0,
        Equal = 1,
        More = 2,
        Less = 3,
        Equal_More = 4,
        Equal_Less = 5,
        Inside = 6,
        Outside = 7
    };
    // The tests Build can choose.
    enum class Matcher { None, NameOnly, Parameter, Value };

    std::string eventName;
    // Empty: every event of the name matches.
    std::string paramName;
    // Values separated by ";"; empty: the parameter only has to be there.
    std::string paramValue;
    // "=", ">", "<", ">=", "<=", "><" (strictly between) or "<>" (strictly outside).
    std::string comparisonMethod;
    std::string appsflyerEventName;

    // Set by Build.
    eCompareType compareType = eCompareType::None;
    std::vector<std::int32_t> intValueList;
    std::vector<std::string> stringValueList;
    Matcher callbackMethod = Matcher::None;

    // Whether the rule is usable; chooses its test. Unusable: no event name or attribution
    // event name, an unknown comparison, a numeric comparison with a value that is not a 32-bit
    // integer, or a range ("><", "<>") without exactly two values. A range given high to low is
    // stored low to high.
    bool Build();

    // The attribution event to send for an event with these parameters (null: none), or
    // nothing. A numeric test needs the parameter's text to be a 32-bit integer n, and passes
    // when some listed x has: ">" x < n, "<" x > n, ">=" x <= n, "<=" x >= n; "><" x0 < n < x1;
    // "<>" n < x0 or n > x1. "=" compares the text with each listed value exactly.
    std::optional<std::string> ProcessEvent(const AnalyticParameters* parameters) const;

    // A 32-bit decimal integer with an optional sign and surrounding white space, the way the
    // rules have always been read; nothing for anything else, out of range included.
    static std::optional<std::int32_t> ParseInt32(std::string_view text);

    bool operator==(const CustomRuleEvent&) const = default;

private:
    bool MatchesValue(const std::string& text) const;
};

// Rule text read as a JSON array of rule objects, each with the text fields "eventName",
// "paramName", "paramValue", "comparisonMethod" and "appsflyerEventName" (a missing field is
// empty; other keys are ignored). Rules are not built here.
struct CustomRuleText {
    std::vector<CustomRuleEvent> rules;
    // Empty when the text was read; else why nothing was.
    std::string error;
};
// The text is parsed as it is, never spliced into other text. Anything that is not such an
// array (bad JSON, another type, a field that is not text, more than kMaxRuleTextBytes) gives
// no rules and the reason.
CustomRuleText ReadCustomRuleText(std::string_view text);
inline constexpr std::size_t kMaxRuleTextBytes = 1 << 20;

}  // namespace Tamsel

template <>
struct engine::EnumNames<Tamsel::CustomRuleEvent::eCompareType> {
    static constexpr std::array<std::string_view, 8> names{
        "None", "Equal", "More", "Less", "Equal_More", "Equal_Less", "Inside", "Outside"};
};
