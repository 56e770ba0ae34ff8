// The rules that turn analytics events into attribution events: building, comparing, reading.
#include <gtest/gtest.h>

#include "framework/analytics/CustomRuleEvent.h"

namespace {

using Tamsel::AnalyticParameters;
using Tamsel::AnalyticValue;
using Tamsel::CustomRuleEvent;
using Compare = CustomRuleEvent::eCompareType;

// Builds attribution rules and checks which events they answer. Build validates a rule, chooses
// its matcher and prepares its value lists, and it has to succeed before ProcessEvent is asked.
// ProcessEvent then gives the attribution event's name on a match and nothing otherwise. Rules
// also arrive as JSON text through ReadCustomRuleText, which reads fields without judging whether
// the rule could be built.
CustomRuleEvent Rule(std::string paramName, std::string paramValue, std::string method) {
    CustomRuleEvent rule;
    rule.eventName = "level_up";
    rule.paramName = std::move(paramName);
    rule.paramValue = std::move(paramValue);
    rule.comparisonMethod = std::move(method);
    rule.appsflyerEventName = "af_level";
    return rule;
}

struct CompareCase {
    const char* method;
    const char* paramValue;
    AnalyticValue value;
    // The comparison Build is expected to derive from `method`.
    Compare type;
    bool matches;
};

// Every comparison, at and around its bounds, on the parameter "level".
const CompareCase kCompareCases[] = {
    {"=", "a;b", std::string("a"), Compare::Equal, true},
    {"=", "a;b", std::string("b"), Compare::Equal, true},
    {"=", "a;b", std::string("A"), Compare::Equal, false},
    {"=", "a;b", std::string("c"), Compare::Equal, false},
    {"=", "5", 5, Compare::Equal, true},
    {"=", "5", std::string(" 5"), Compare::Equal, false},
    {">", "5;10", 6, Compare::More, true},
    {">", "5;10", 5, Compare::More, false},
    {">", "5;10", 11, Compare::More, true},
    {">", "5;10", 4, Compare::More, false},
    {">", "5", std::string("six"), Compare::More, false},
    {">", "5", 6.0f, Compare::More, true},
    {">", "5", 6.5, Compare::More, false},
    {">", "5", std::int64_t{2147483648LL}, Compare::More, false},
    {">", "-3", -2, Compare::More, true},
    {"<", "5;10", 9, Compare::Less, true},
    {"<", "5;10", 10, Compare::Less, false},
    {"<", "5;10", 4, Compare::Less, true},
    {">=", "5", 5, Compare::Equal_More, true},
    {">=", "5", 4, Compare::Equal_More, false},
    {">=", "7", std::string(" 7 "), Compare::Equal_More, true},
    {"<=", "5", 5, Compare::Equal_Less, true},
    {"<=", "5", 6, Compare::Equal_Less, false},
    {"><", "10;3", 3, Compare::Inside, false},
    {"><", "10;3", 4, Compare::Inside, true},
    {"><", "10;3", 9, Compare::Inside, true},
    {"><", "10;3", 10, Compare::Inside, false},
    {"<>", "3;10", 2, Compare::Outside, true},
    {"<>", "3;10", 11, Compare::Outside, true},
    {"<>", "3;10", 3, Compare::Outside, false},
    {"<>", "3;10", 10, Compare::Outside, false},
    {"<>", "3;10", 5, Compare::Outside, false},
    {"<>", "+3;10", 2, Compare::Outside, true},
};

// With several values, one match is enough: 6 is more than one of "5;10" and so passes ">", and 9
// passes "<" because of the 10. "=" compares exact text, so " 5" is not "5", while the ordered
// comparisons read integers and accept " 7 ". A value that is no 32-bit integer, such as 6.5 or
// 2147483648, does not match them. Both range comparisons leave out their bounds.
TEST(CustomRuleEventTest, EachComparisonMatchesExactlyWithinItsBounds) {
    for (const CompareCase& c : kCompareCases) {
        CustomRuleEvent rule = Rule("level", c.paramValue, c.method);
        const std::string label =
            std::string(c.method) + " " + c.paramValue + " with " + Tamsel::ToText(c.value);
        // An ASSERT, because the result of ProcessEvent means nothing for a rule that did not
        // build.
        ASSERT_TRUE(rule.Build()) << label;
        EXPECT_EQ(rule.compareType, c.type) << label;
        const AnalyticParameters parameters{{"level", c.value}};
        EXPECT_EQ(rule.ProcessEvent(&parameters).has_value(), c.matches) << label;
    }
}

TEST(CustomRuleEventTest, ARangeGivenHighToLowIsStoredLowToHigh) {
    CustomRuleEvent rule = Rule("level", "10;3", "><");
    ASSERT_TRUE(rule.Build());
    // Only the integers are sorted, which lets the range checks take the first as the low bound.
    // The texts keep the order in which they were written.
    EXPECT_EQ(rule.intValueList, (std::vector<std::int32_t>{3, 10}));
    EXPECT_EQ(rule.stringValueList, (std::vector<std::string>{"10", "3"}));
}

struct BuildCase {
    const char* label;
    CustomRuleEvent rule;
    bool usable;
    CustomRuleEvent::Matcher matcher;
};

// The checks depend on each other. Without a parameter name the value and comparison are not
// looked at, and without a value the comparison is not, so even "==" passes there. Only a rule
// with both needs a known comparison and, for all but "=", 32-bit integers, with exactly two of
// them for a range.
TEST(CustomRuleEventTest, OnlyUsableRulesBuild) {
    using M = CustomRuleEvent::Matcher;
    CustomRuleEvent noEvent = Rule("level", "5", ">");
    noEvent.eventName.clear();
    CustomRuleEvent noTarget = Rule("level", "5", ">");
    noTarget.appsflyerEventName.clear();
    const BuildCase cases[] = {
        {"no event name", noEvent, false, M::None},
        {"no attribution event", noTarget, false, M::None},
        {"doubled equals", Rule("level", "5", "=="), false, M::None},
        {"no comparison", Rule("level", "5", ""), false, M::None},
        {"a word for >", Rule("level", "five", ">"), false, M::None},
        {"an empty value for >", Rule("level", "5;", ">"), false, M::None},
        {"a number past 32 bits", Rule("level", "2147483648", ">="), false, M::None},
        {"three bounds", Rule("level", "1;2;3", "><"), false, M::None},
        {"one bound", Rule("level", "1", "<>"), false, M::None},
        {"no parameter", Rule("", "", ""), true, M::NameOnly},
        {"no parameter, whatever else", Rule("", "5", "=="), true, M::NameOnly},
        {"no value", Rule("level", "", "=="), true, M::Parameter},
        {"text for =", Rule("level", "five;", "="), true, M::Value},
    };
    for (const BuildCase& c : cases) {
        // A copy, since Build changes the rule and the cases are const.
        CustomRuleEvent rule = c.rule;
        EXPECT_EQ(rule.Build(), c.usable) << c.label;
        // A rule that fails to build must be left with the matcher None.
        EXPECT_EQ(rule.callbackMethod, c.matcher) << c.label;
    }
}

TEST(CustomRuleEventTest, ARuleWithoutParameterFiresOnEveryEventOfItsName) {
    CustomRuleEvent rule = Rule("", "", "");
    ASSERT_TRUE(rule.Build());
    const AnalyticParameters other{{"score", 1}};
    // A null pointer stands for an event without parameters. Comparing the optional with text also
    // fails when it is empty, so this checks both that the rule fired and what it gave.
    EXPECT_EQ(rule.ProcessEvent(nullptr), "af_level");
    EXPECT_EQ(rule.ProcessEvent(&other), "af_level");
}

TEST(CustomRuleEventTest, ARuleWithoutValueFiresWhenTheParameterIsThereWhateverItsValue) {
    CustomRuleEvent rule = Rule("level", "", "");
    ASSERT_TRUE(rule.Build());
    const AnalyticParameters with{{"level", std::string("anything")}};
    const AnalyticParameters without{{"score", 3}};
    EXPECT_EQ(rule.ProcessEvent(&with), "af_level");
    EXPECT_FALSE(rule.ProcessEvent(&without));
    EXPECT_FALSE(rule.ProcessEvent(nullptr));
}

// Blanks around the number are dropped, then one sign and decimal digits are allowed and nothing
// else. An empty expectation means no value, so overflow is refused and not wrapped or clamped.
TEST(CustomRuleEventTest, IntegersReadAsTheRulesAlwaysHave) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"0", 0},
        {"-7", -7},
        {"+7", 7},
        {" 12\t", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"", {}},
        {"+", {}},
        {"+-1", {}},
        {"1.0", {}},
        {"0x10", {}},
        {"1 2", {}},
        {"++1", {}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(CustomRuleEvent::ParseInt32(text), expected) << '"' << text << '"';
    }
}

// Unknown keys are skipped and absent ones stay empty. The second rule is therefore read without
// error although Build would refuse it for having no attribution event.
TEST(CustomRuleEventTest, RuleTextIsReadAsAnArrayOfRuleObjects) {
    const Tamsel::CustomRuleText read = Tamsel::ReadCustomRuleText(
        R"([{"eventName": "level_up", "paramName": "level", "paramValue": "5",
             "comparisonMethod": ">", "appsflyerEventName": "af_level", "note": "ignored"},
            {"eventName": "login"}])");
    ASSERT_TRUE(read.error.empty()) << read.error;
    ASSERT_EQ(read.rules.size(), 2u);
    EXPECT_EQ(read.rules[0], Rule("level", "5", ">"));
    EXPECT_EQ(read.rules[1].eventName, "login");
    EXPECT_TRUE(read.rules[1].appsflyerEventName.empty());
}

// Reading is all or nothing: the case with text after a complete array gives no rules at all, not
// the ones read up to that point.
TEST(CustomRuleEventTest, TextThatIsNotAnArrayOfRuleObjectsGivesNoRulesAndWhy) {
    const char* cases[] = {
        "[{\"eventName\": \"a\"}",
        "{\"array\": []}",
        "\"[]\"",
        "[1]",
        "[{\"eventName\": 5}]",
        "[{\"eventName\": \"a\"}], {\"eventName\": \"b\"}]",
        // Spliced into a wrapper object, this text would have closed it and added a key.
        "[]}, \"array\": [{\"eventName\": \"x\", \"appsflyerEventName\": \"y\"}], \"z\": {",
    };
    for (const char* text : cases) {
        const Tamsel::CustomRuleText read = Tamsel::ReadCustomRuleText(text);
        EXPECT_TRUE(read.rules.empty()) << text;
        EXPECT_FALSE(read.error.empty()) << text;
    }
    // Blanks are legal inside an empty array, so this is well-formed JSON and only its size, two
    // bytes over the limit, can be the cause of the error.
    const std::string huge = "[" + std::string(Tamsel::kMaxRuleTextBytes, ' ') + "]";
    EXPECT_FALSE(Tamsel::ReadCustomRuleText(huge).error.empty());
}

}  // namespace
