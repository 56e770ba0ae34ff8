// Event parameters: their order, their text, and the kinds the analytics service is given.
#include <gtest/gtest.h>

#include "framework/analytics/FirebaseAnalytics.h"

namespace {

using Tamsel::AnalyticParameters;
using Tamsel::AnalyticValue;
using Tamsel::FirebaseAnalytics;

// Checks the ordered parameter list of an analytics event and the two forms its values are turned
// into. A value is held as a variant, ToText gives it as text, and ParseParameter reduces it to
// text, a 64-bit integer or a double.
TEST(AnalyticParametersTest, KeysKeepTheOrderTheyWereFirstSetInAndASecondSetReplacesInPlace) {
    AnalyticParameters parameters{{"location", std::string("restart")},
                                  {"type", std::string("coin")}};
    parameters.Set("appsflyer_id", std::string("id"));
    parameters.Set("location", std::string("ShopUI"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : parameters) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"location", "type", "appsflyer_id"}));
    EXPECT_EQ(std::get<std::string>(*parameters.Find("location")), "ShopUI");
}

TEST(AnalyticParametersTest, AStringLiteralIsTextNeverABoolean) {
    // In C++ a string literal converts to bool more readily than to std::string, so a careless
    // constructor would store `true` here.
    const AnalyticParameters parameters{{"location", "restart"}};
    EXPECT_TRUE(std::holds_alternative<std::string>(*parameters.Find("location")));
}

TEST(AnalyticParametersTest, EachValueHasOneStandardText) {
    // The integers sit at the edges: the lowest 32-bit value, written as a subtraction because its
    // literal does not fit an int, and 2^53 + 1, which a double cannot hold.
    const std::pair<AnalyticValue, const char*> cases[] = {
        {std::string("skiplevel"), "skiplevel"},
        {6, "6"},
        {-2147483647 - 1, "-2147483648"},
        {std::int64_t{9007199254740993LL}, "9007199254740993"},
        {2.5f, "2.5"},
        {6.0f, "6"},
        {0.1, "0.1"},
        {true, "true"},
        {false, "false"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Tamsel::ToText(value), text);
    }
}

TEST(AnalyticParametersTest, ParametersAreTypedByTheExactTypeOfTheirValue) {
    using Kind = std::variant<std::string, std::int64_t, double>;
    // Integers widen to 64 bits and floats to double, while a boolean has no kind of its own and
    // goes out as text.
    const std::pair<AnalyticValue, Kind> cases[] = {
        {std::string("restart"), std::string("restart")},
        {7, std::int64_t{7}},
        {std::int64_t{1} << 40, std::int64_t{1} << 40},
        {1.5f, 1.5},
        {0.25, 0.25},
        {true, std::string("true")},
    };
    for (const auto& [value, kind] : cases) {
        const sdk::AnalyticsParameter built = FirebaseAnalytics::ParseParameter("p", value);
        EXPECT_EQ(built.name, "p");
        EXPECT_EQ(built.value, kind) << Tamsel::ToText(value);
    }
}

}  // namespace
