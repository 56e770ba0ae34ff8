/*
 * Reads attribution rules from JSON text, prepares each one and tests events against it.
 * ReadCustomRuleText only copies the text fields; Build must then run on a rule before
 * ProcessEvent can return anything, because it parses the values and picks the matcher. Changing a
 * rule's text fields afterwards has no effect on the value lists until Build runs again.
 * ProcessEvent changes nothing in the rule, so a built rule can be tested against many events.
 */
#include "framework/analytics/CustomRuleEvent.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

namespace Tamsel {

namespace {

using Compare = CustomRuleEvent::eCompareType;

// The whole text must equal a table entry, so "==" or "> " with a space gives nothing and Build
// refuses the rule.
std::optional<Compare> CompareTypeOf(std::string_view method) {
    static constexpr std::array<std::pair<std::string_view, Compare>, 7> kMethods{{
        {"=", Compare::Equal},
        {">", Compare::More},
        {"<", Compare::Less},
        {">=", Compare::Equal_More},
        {"<=", Compare::Equal_Less},
        {"><", Compare::Inside},
        {"<>", Compare::Outside},
    }};
    for (const auto& [text, type] : kMethods) {
        if (text == method) {
            return type;
        }
    }
    return std::nullopt;
}

// Empty pieces are kept: "5;" gives "5" and "". A numeric rule written that way fails in Build,
// while an "=" rule also matches an empty parameter text.
std::vector<std::string> SplitAtSemicolons(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::optional<std::int32_t> CustomRuleEvent::ParseInt32(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a minus but not a plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        // The plus is dropped only when no minus follows; otherwise "+-5" would be read as -5. A
        // lone "+" stays and is refused below.
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be checked too: "2.5"
    // would otherwise read as 2. "2147483648" is refused through the error code.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Clears earlier results first, so it can be called again after the fields change. The matcher is
// set only on the paths that return true; a refused rule keeps Matcher::None and ProcessEvent
// gives nothing for it.
bool CustomRuleEvent::Build() {
    compareType = eCompareType::None;
    intValueList.clear();
    stringValueList.clear();
    callbackMethod = Matcher::None;
    if (eventName.empty() || appsflyerEventName.empty()) {
        return false;
    }
    if (paramName.empty()) {
        callbackMethod = Matcher::NameOnly;
        return true;
    }
    if (paramValue.empty()) {
        callbackMethod = Matcher::Parameter;
        return true;
    }
    const std::optional<Compare> type = CompareTypeOf(comparisonMethod);
    if (!type) {
        return false;
    }
    compareType = *type;
    stringValueList = SplitAtSemicolons(paramValue);
    // "=" compares text, so its values need not be numbers and intValueList stays empty.
    if (compareType != Compare::Equal) {
        for (const std::string& text : stringValueList) {
            const std::optional<std::int32_t> number = ParseInt32(text);
            if (!number) {
                intValueList.clear();
                return false;
            }
            intValueList.push_back(*number);
        }
        if (compareType == Compare::Inside || compareType == Compare::Outside) {
            if (intValueList.size() != 2) {
                return false;
            }
            // MatchesValue relies on the lower bound being first: "10;5" is stored as 5 and 10, so
            // "><" passes for 7.
            if (intValueList[0] > intValueList[1]) {
                std::swap(intValueList[0], intValueList[1]);
            }
        }
    }
    callbackMethod = Matcher::Value;
    return true;
}

bool CustomRuleEvent::MatchesValue(const std::string& text) const {
    if (compareType == Compare::Equal) {
        return std::find(stringValueList.begin(), stringValueList.end(), text) !=
               stringValueList.end();
    }
    // The value arrives as text from ToText, so a float 6 becomes "6" and can pass, while 2.5
    // becomes "2.5" and fails every numeric test.
    const std::optional<std::int32_t> parsed = ParseInt32(text);
    if (!parsed) {
        return false;
    }
    const std::int32_t n = *parsed;
    // One listed value is enough, so with "5;10" the smallest decides ">" and the largest decides
    // "<": n = 7 passes ">" through 5 and "<" through 10.
    const auto any = [&](auto test) {
        return std::any_of(intValueList.begin(), intValueList.end(), test);
    };
    switch (compareType) {
        case Compare::More:
            return any([n](std::int32_t x) { return x < n; });
        case Compare::Less:
            return any([n](std::int32_t x) { return x > n; });
        case Compare::Equal_More:
            return any([n](std::int32_t x) { return x <= n; });
        case Compare::Equal_Less:
            return any([n](std::int32_t x) { return x >= n; });
        case Compare::Inside:
            return intValueList.size() == 2 && intValueList[0] < n && n < intValueList[1];
        case Compare::Outside:
            // Both range tests are strict, so a bound itself passes neither: with 5 and 10, n = 5
            // is not inside and not outside.
            return intValueList.size() == 2 && (n < intValueList[0] || n > intValueList[1]);
        default:
            return false;
    }
}

std::optional<std::string> CustomRuleEvent::ProcessEvent(
    const AnalyticParameters* parameters) const {
    switch (callbackMethod) {
        case Matcher::NameOnly:
            return appsflyerEventName;
        case Matcher::Parameter:
            if (parameters && parameters->Contains(paramName)) {
                return appsflyerEventName;
            }
            return std::nullopt;
        case Matcher::Value: {
            // An event without parameters and one lacking this parameter both end as null here,
            // and neither matches.
            const AnalyticValue* value = parameters ? parameters->Find(paramName) : nullptr;
            if (value && MatchesValue(ToText(*value))) {
                return appsflyerEventName;
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

CustomRuleText ReadCustomRuleText(std::string_view text) {
    using json = nlohmann::json;
    // Checked before parsing, so oversized text costs no parse.
    if (text.size() > kMaxRuleTextBytes) {
        return {{}, "the text is larger than " + std::to_string(kMaxRuleTextBytes) + " bytes"};
    }
    // The false turns exceptions off; bad JSON comes back as a discarded value, which the next
    // check turns into an error.
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        return {{}, "the text is not JSON"};
    }
    if (!parsed.is_array()) {
        return {{}, std::string("expected an array of rules, found ") + parsed.type_name()};
    }
    static constexpr std::array<std::pair<const char*, std::string CustomRuleEvent::*>, 5> kFields{{
        {"eventName", &CustomRuleEvent::eventName},
        {"paramName", &CustomRuleEvent::paramName},
        {"paramValue", &CustomRuleEvent::paramValue},
        {"comparisonMethod", &CustomRuleEvent::comparisonMethod},
        {"appsflyerEventName", &CustomRuleEvent::appsflyerEventName},
    }};
    CustomRuleText read;
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const json& item = parsed[i];
        const std::string where = "rule " + std::to_string(i);
        if (!item.is_object()) {
            // Reading is all or nothing: one bad rule returns an empty list, even if the rules
            // before it were fine. The number in the message counts from 0.
            return {{}, where + " is not an object"};
        }
        CustomRuleEvent rule;
        for (const auto& [key, member] : kFields) {
            const auto found = item.find(key);
            if (found == item.end()) {
                continue;
            }
            if (!found->is_string()) {
                return {{}, where + ": \"" + key + "\" is not text"};
            }
            rule.*member = found->get<std::string>();
        }
        read.rules.push_back(std::move(rule));
    }
    return read;
}

}  // namespace Tamsel
