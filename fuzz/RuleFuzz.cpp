#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/analytics/CustomRuleEvent.h"

namespace {

using Tamsel::CustomRuleEvent;
using Compare = CustomRuleEvent::eCompareType;

// A built rule keeps the promises Build makes about its values.
bool KeepsItsPromises(const CustomRuleEvent& rule) {
    if (rule.callbackMethod != CustomRuleEvent::Matcher::Value ||
        rule.compareType == Compare::Equal) {
        return true;
    }
    if (rule.intValueList.size() != rule.stringValueList.size() || rule.intValueList.empty()) {
        return false;
    }
    if (rule.compareType == Compare::Inside || rule.compareType == Compare::Outside) {
        return rule.intValueList.size() == 2 && rule.intValueList[0] <= rule.intValueList[1];
    }
    return true;
}

}  // namespace

// Any rule text must end in rules or a reason, never both; every rule that builds must keep
// its promises and answer any event, with or without parameters, with its own name or nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Tamsel::CustomRuleText read = Tamsel::ReadCustomRuleText(text);
    if (!read.error.empty() && !read.rules.empty()) {
        __builtin_trap();
    }
    for (CustomRuleEvent& rule : read.rules) {
        if (!rule.Build()) {
            continue;
        }
        if (!KeepsItsPromises(rule)) {
            __builtin_trap();
        }
        // The rule's own values make the likeliest matches.
        for (const std::string& value : rule.stringValueList) {
            const Tamsel::AnalyticParameters parameters{{rule.paramName, value}};
            const auto answer = rule.ProcessEvent(&parameters);
            if (answer && *answer != rule.appsflyerEventName) {
                __builtin_trap();
            }
        }
        const Tamsel::AnalyticParameters parameters{{rule.paramName, std::string(text)}};
        if (rule.ProcessEvent(&parameters).value_or(rule.appsflyerEventName) !=
                rule.appsflyerEventName ||
            rule.ProcessEvent(nullptr).value_or(rule.appsflyerEventName) !=
                rule.appsflyerEventName) {
            __builtin_trap();
        }
    }
    return 0;
}
