// The deployment's HTTP limits, read from its settings file.
#include "engine/platform/HttpSettingsFile.h"

#include <gtest/gtest.h>

namespace {

using engine::HttpSettings;
using namespace std::chrono_literals;

// Feeds JSON texts to engine::ReadHttpSettings and checks both the limits and the errors that come
// back. Each row pairs a text with a predicate on the resulting settings and a fragment of the
// expected message. A good value replaces its default, while a value of the wrong type or out of
// range leaves the default and adds one error naming the key. Each row gets its own error list, so
// the count of errors belongs to that text alone.
TEST(HttpSettingsFileTest, EachLimitIsReadWithinItsRangeAndABadOneKeepsItsDefault) {
    const HttpSettings defaults;
    const struct {
        const char* name;
        std::string text;
        // A check of the one value the text sets (or keeps).
        bool (*holds)(const HttpSettings&);
        // Part of the one expected message; empty means that the text must be read without an
        // error.
        const char* error;
    } cases[] = {
        {"connect", R"({"connectTimeLimit": 2.5})",
         [](const HttpSettings& s) { return s.connectTimeLimit == 2500ms; }, ""},
        {"total", R"({"totalTimeLimit": 30})",
         [](const HttpSettings& s) { return s.totalTimeLimit == 30000ms; }, ""},
        {"lowSpeed", R"({"lowSpeedBytesPerSecond": 100, "lowSpeedTime": 4})",
         [](const HttpSettings& s) {
             // The two keys are set together here, and the time is given in whole seconds: 4
             // becomes 4s, just as 2.5 above becomes 2500ms.
             return s.lowSpeedBytesPerSecond == 100 && s.lowSpeedTime == 4s;
         },
         ""},
        {"fewerRedirects", R"({"maxRedirects": 2})",
         [](const HttpSettings& s) { return s.maxRedirects == 2; }, ""},
        {"moreRedirectsThanFive", R"({"maxRedirects": 6})",
         [](const HttpSettings& s) { return s.maxRedirects == 5; }, "\"maxRedirects\""},
        {"body", R"({"maxBodyBytes": 1024})",
         [](const HttpSettings& s) { return s.maxBodyBytes == 1024u; }, ""},
        {"noBody", R"({"maxBodyBytes": 0})",
         [](const HttpSettings& s) { return s.maxBodyBytes == HttpSettings{}.maxBodyBytes; },
         "\"maxBodyBytes\""},
        {"connectText", R"({"connectTimeLimit": "10"})",
         [](const HttpSettings& s) {
             return s.connectTimeLimit == HttpSettings{}.connectTimeLimit;
         },
         "\"connectTimeLimit\": expected a number"},
        {"totalForever", R"({"totalTimeLimit": 1e300})",
         [](const HttpSettings& s) { return s.totalTimeLimit == HttpSettings{}.totalTimeLimit; },
         "\"totalTimeLimit\""},
        {"unknownKey", R"({"timeout": 5})", [](const HttpSettings&) { return true; },
         "unknown key \"timeout\""},
        {"notAnObject", "[5]", [](const HttpSettings&) { return true; }, "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        const HttpSettings read =
            engine::ReadHttpSettings(c.text, "Config/Http.json", defaults, errors);
        EXPECT_TRUE(c.holds(read));
        // The empty fragment selects the branch. errors.front() is evaluated only when the
        // expectation fails, so it never touches an empty list.
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            // Must be an ASSERT, because the next lines index errors[0]. When it fails it leaves
            // the whole test, so the rows after it are not run.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("Config/Http.json"), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
    }
}

}  // namespace
