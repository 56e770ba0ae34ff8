// The geolocation service's answer, and the player filter's settings, read from outside text.
#include "framework/services/GeolocationAnswer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/services/PlayerFilterConfig.h"
#include "framework/services/PlayerFilterRules.h"

namespace {

using Tamsel::ReadGeolocationAnswer;

// Reads three kinds of outside text and decisions for the player filter: the country in a
// geolocation answer, whether a country code is restricted, and the filter's own settings. Each
// test walks a table of inputs. Bad input never throws here: the answer carries a problem text in
// place of a country, and the settings fall back to defaults and add an error to a list.
struct AnswerCase {
    const char* name;
    std::string body;
    // No value means the answer could not be used. An empty text is different: the service did
    // answer, with an empty code.
    std::optional<std::string> country;
    // A word of the problem when there is no country.
    std::string problem;
};

TEST(GeolocationAnswerTest, OnlyAnObjectWithTextCountryCodeGivesACountry) {
    // A good code comes back in lower case, "DE" as "de". The key counts only at the top level and
    // only with a text value. The deeply nested case has to be turned away by a depth limit, since
    // a parser that calls itself for each of 100000 levels could exhaust the stack.
    const AnswerCase cases[] = {
        {"object", R"({"ip": "1.2.3.4", "country_code": "DE"})", "de", ""},
        {"lower", R"({"country_code": "cn"})", "cn", ""},
        {"emptyText", R"({"country_code": ""})", "", ""},
        {"empty", "", std::nullopt, "empty"},
        {"html", "<html><body>Too many requests</body></html>", std::nullopt, "not JSON"},
        {"truncated", R"({"country_code": "C)", std::nullopt, "not JSON"},
        {"array", R"(["country_code", "CN"])", std::nullopt, "not an object"},
        {"text", R"("CN")", std::nullopt, "not an object"},
        {"number", "156", std::nullopt, "not an object"},
        {"null", "null", std::nullopt, "not an object"},
        {"numberCode", R"({"country_code": 156})", std::nullopt, "not text"},
        {"nullCode", R"({"country_code": null})", std::nullopt, "not text"},
        {"objectCode", R"({"country_code": {"iso": "CN"}})", std::nullopt, "not text"},
        {"noKey", R"({"country": "China"})", std::nullopt, "no \"country_code\""},
        {"nestedKey", R"({"location": {"country_code": "CN"}})", std::nullopt,
         "no \"country_code\""},
        {"deep", std::string(100000, '[') + std::string(100000, ']'), std::nullopt, "deeper"},
        {"trailing", R"({"country_code": "CN"} x)", std::nullopt, "not JSON"},
    };
    for (const AnswerCase& c : cases) {
        const Tamsel::GeolocationAnswer answer = ReadGeolocationAnswer(c.body);
        EXPECT_EQ(answer.countryCode, c.country) << c.name;
        if (!c.country) {
            EXPECT_NE(answer.problem.find(c.problem), std::string::npos)
                << c.name << ": " << answer.problem;
            // The body may be a whole web page, so the problem text has a bounded length; the
            // check allows three characters beyond the limit.
            EXPECT_LE(answer.problem.size(), Tamsel::kMaxProblemLength + 3) << c.name;
        }
    }
}

struct EntryCase {
    std::string code;
    std::vector<std::string> entries;
    bool restricted;
};

// The test is whether the code contains the entry, ignoring case, so "xcnx" is caught by "cn".
// Empty entries have to be skipped: an empty text is part of every text, and one stray entry would
// restrict every player.
TEST(PlayerFilterRulesTest, ACodeIsRestrictedByAnyNonEmptyEntryItContains) {
    const EntryCase cases[] = {
        {"cn", {"cn", "zh"}, true}, {"CN", {"cn"}, true},        {"cn", {"CN"}, true},
        {"zh", {"cn", "zh"}, true}, {"us", {"cn", "zh"}, false}, {"us", {"", "zh"}, false},
        {"", {"cn"}, false},        {"", {""}, false},           {"xcnx", {"cn"}, true},
        {"cn", {}, false},
    };
    for (const EntryCase& c : cases) {
        EXPECT_EQ(Tamsel::ContainsAnyEntry(c.code, c.entries), c.restricted) << c.code;
    }
}

struct ConfigCase {
    const char* name;
    std::string text;
    std::string ipSite;
    double timeLimit;
    // A word of the one error, or empty for none.
    std::string error;
};

// The defaults are an empty site and a limit of 5 seconds, which is why those two values recur in
// the bad cases. Keys are compared with case, so "IPsite" is unknown and the site stays empty.
TEST(PlayerFilterConfigTest, BadSettingsKeepTheirDefaultsAndSayWhere) {
    const ConfigCase cases[] = {
        {"good", R"({"IPSite": "https://geo.example/json/", "IPCheckTimeLimit": 2.5})",
         "https://geo.example/json/", 2.5, ""},
        {"siteOnly", R"({"IPSite": "http://127.0.0.1:1/json/"})", "http://127.0.0.1:1/json/", 5.0,
         ""},
        {"notJson", "IPSite=x", "", 5.0, "not a JSON object"},
        {"array", "[1]", "", 5.0, "not a JSON object"},
        {"siteNumber", R"({"IPSite": 7})", "", 5.0, "\"IPSite\": expected text"},
        {"limitText", R"({"IPCheckTimeLimit": "5"})", "", 5.0, "IPCheckTimeLimit"},
        {"limitZero", R"({"IPCheckTimeLimit": 0})", "", 5.0, "IPCheckTimeLimit"},
        {"limitHuge", R"({"IPCheckTimeLimit": 1e9})", "", 5.0, "IPCheckTimeLimit"},
        {"unknownKey", R"({"IPsite": "https://x/"})", "", 5.0, "unknown key \"IPsite\""},
        {"deep", std::string(1000, '[') + std::string(1000, ']'), "", 5.0, "deeper"},
    };
    for (const ConfigCase& c : cases) {
        std::vector<std::string> errors;
        const Tamsel::PlayerFilterConfig config =
            Tamsel::ReadPlayerFilterConfig(c.text, "Config/PlayerFilter.json", errors);
        EXPECT_EQ(config.IPSite, c.ipSite) << c.name;
        EXPECT_EQ(config.IPCheckTimeLimit, c.timeLimit) << c.name;
        if (c.error.empty()) {
            // GoogleTest evaluates the streamed message only when the check fails, so front() is
            // not called on an empty list.
            EXPECT_TRUE(errors.empty()) << c.name << ": " << errors.front();
        } else {
            // An ASSERT, because the next lines index the first error. The count also makes sure
            // that one mistake is reported once.
            ASSERT_EQ(errors.size(), 1u) << c.name;
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.name << ": " << errors[0];
            EXPECT_NE(errors[0].find("Config/PlayerFilter.json"), std::string::npos) << c.name;
        }
    }
}

}  // namespace
