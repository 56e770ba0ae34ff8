// The deployment settings and the configuration asset read from outside text.
#include <gtest/gtest.h>

#include "framework/services/DeploymentSettings.h"

namespace {

using Tamsel::DeploymentSettings;
using Tamsel::FrameworkGlobalConfig;
using Tamsel::iOSAppIdData;

// Reads deployment settings and the global configuration from JSON and checks what is kept, what
// is reported and how an app id is looked up. Both readers take the text, a source name that
// prefixes their errors and a list to add those errors to. They return whatever could be used, so
// a caller has to look at the list to learn of trouble.
TEST(DeploymentSettingsTest, TheKeyAndTheTableAreRead) {
    std::vector<std::string> errors;
    const DeploymentSettings settings = DeploymentSettings::Read(
        R"({"appsflyerDevKey": "k", "iOSAppIds": [{"packageId": "a.b", "appId": 7}]})", "s",
        errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(settings.appsflyerDevKey, "k");
    EXPECT_EQ(settings.iOSAppIds, (std::vector<iOSAppIdData>{{"a.b", 7}}));
}

// Parsers tend to quote the text they stumble over, which here could put the key into a log. The
// key is placed where it is a bad token, an unfinished string and a good value before a bad
// number.
TEST(DeploymentSettingsTest, BadTextGivesAnErrorThatNeverQuotesIt) {
    const char* secret = "SeVdSgPgX0546652910ui";
    const std::string cases[] = {
        std::string("{\"appsflyerDevKey\": ") + secret + "}",
        std::string("{\"appsflyerDevKey\": \"") + secret,
        std::string("{\"appsflyerDevKey\": \"") + secret + "\", \"x\": 1e99999}",
        "7777777777777777777777777777777777E7777777777777",
        "[]",
    };
    for (const std::string& text : cases) {
        std::vector<std::string> errors;
        const DeploymentSettings settings = DeploymentSettings::Read(text, "s", errors);
        // Must hold before errors[0] is read below.
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_EQ(errors[0].find(secret), std::string::npos) << errors[0];
        EXPECT_TRUE(settings.appsflyerDevKey.empty()) << text;
    }
}

// Errors come in the order of the text, each with the entry's index. An unknown key is reported
// but does not cost the entry its place, so "c" stays, while 2147483648 is one past the highest id
// and drops "b".
TEST(DeploymentSettingsTest, ATableEntryWithABadFieldIsLeftOutAndNamed) {
    std::vector<std::string> errors;
    const FrameworkGlobalConfig config = FrameworkGlobalConfig::Read(
        R"({"_iOSAppIds": [{"packageId": "a", "appId": -1}, {"packageId": 5, "appId": 1},
                           {"packageId": "b", "appId": 2147483648}, 3,
                           {"packageId": "c", "appId": 4, "note": "x"}], "other": 1})",
        "c.json", errors);
    EXPECT_EQ(config._iOSAppIds, (std::vector<iOSAppIdData>{{"c", 4}}));
    EXPECT_EQ(config.GetiOSAppId("c"), 4);
    EXPECT_EQ(config.GetiOSAppId("a"), 0);
    const std::vector<std::string> expected = {
        "c.json: _iOSAppIds[0].appId: expected a store id from 0 to 2147483647",
        "c.json: _iOSAppIds[1].packageId: expected text",
        "c.json: _iOSAppIds[2].appId: expected a store id from 0 to 2147483647",
        "c.json: _iOSAppIds[3]: expected an object, found number",
        "c.json: _iOSAppIds[4]: unknown key \"note\"",
        "c.json: unknown key \"other\"",
    };
    EXPECT_EQ(errors, expected);
}

TEST(DeploymentSettingsTest, TheFirstEntryForAPackageIsItsId) {
    FrameworkGlobalConfig config;
    config._iOSAppIds = {{"a", 1}, {"a", 2}, {"b", 3}};
    EXPECT_EQ(config.GetiOSAppId("a"), 1);
    // Package names are compared with case, and one that is not in the table gives 0.
    EXPECT_EQ(config.GetiOSAppId("A"), 0);
    EXPECT_EQ(config.GetiOSAppId(""), 0);
}

}  // namespace
