// The page's address query becomes the options a command line would give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/QueryArguments.h"

namespace {

// Each row pairs a raw query with the flat list expected from it, where an option and its argument
// are two separate elements. The name becomes the suffix of the generated test, so it must be
// unique and made of letters, digits or underscores.
struct QueryCase {
    const char* name;
    const char* query;
    std::vector<std::string> arguments;
};

class QueryArgumentsTest : public testing::TestWithParam<QueryCase> {};

// Comparing whole vectors also fixes the order of the options and tells an empty argument from an
// absent one.
TEST_P(QueryArgumentsTest, EachKeyIsAnOptionAndEachValueItsArgument) {
    EXPECT_EQ(inkguard::QueryArguments(GetParam().query), GetParam().arguments);
}

// A pair splits at its first equals sign, so window=1x2=3 gives 1x2=3 as the value. An escape
// needs two hex digits: %2C and %2c both become a comma, while 5%2 is kept as written.
INSTANTIATE_TEST_SUITE_P(
    Queries, QueryArgumentsTest,
    testing::Values(
        QueryCase{"Nothing", "", {}}, QueryCase{"OnlyTheMark", "?", {}},
        QueryCase{"TwoOptions", "?level=3&seed=7", {"--level", "3", "--seed", "7"}},
        QueryCase{"WithoutTheMark", "level=12", {"--level", "12"}},
        QueryCase{"AFlag", "?check-levels&level=2", {"--check-levels", "--level", "2"}},
        QueryCase{"AnEmptyValueIsKept", "?data-dir=", {"--data-dir", ""}},
        QueryCase{"EmptyPairsAreSkipped", "?&&level=4&", {"--level", "4"}},
        QueryCase{"AnEmptyKeyIsSkipped", "?=5&seed=1", {"--seed", "1"}},
        QueryCase{"PercentEscapesAreDecoded",
                  "?safe-area=0%2C120%2C0%2c60",
                  {"--safe-area", "0,120,0,60"}},
        QueryCase{"PlusIsASpace", "?language=zh+TW", {"--language", "zh TW"}},
        QueryCase{
            "ABrokenEscapeStandsForItself", "?seed=5%2&x=%zz%", {"--seed", "5%2", "--x", "%zz%"}},
        QueryCase{"AnEqualsSignInTheValueStays", "?window=1x2=3", {"--window", "1x2=3"}},
        QueryCase{"TheFragmentIsNotTheQuery", "?level=3#seed=9", {"--level", "3"}}),
    [](const testing::TestParamInfo<QueryCase>& each) { return std::string(each.param.name); });

}  // namespace
