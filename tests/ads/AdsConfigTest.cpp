// The ads configuration from the framework's asset and the deployment's ad units.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/EngineTestSupport.h"
#include "framework/ads/AdsPlacements.h"
#include "framework/services/DeploymentSettings.h"
#include "framework/services/FrameworkGlobalConfig.h"

namespace {

using engine_test::PrintTo;

using Tamsel::BaseAdapterConfig;
using Tamsel::DeploymentSettings;
using Tamsel::FrameworkGlobalConfig;
using Tamsel::PlatformConfig;

// Names each parameterised case after its own name field, for any parameter struct that has one.
// GoogleTest needs these names to be unique within a suite and made of letters, digits and
// underscores.
struct CaseName {
    template <class P>
    std::string operator()(const testing::TestParamInfo<P>& tested) const {
        return tested.param.name;
    }
};

// The fixed file name "c.json" is what the expected messages below begin with.
FrameworkGlobalConfig ReadConfig(const std::string& text, std::vector<std::string>& errors) {
    return FrameworkGlobalConfig::Read(text, "c.json", errors);
}

TEST(AdsConfigTest, TheShippedAssetHasOneHouseUnitPerTypeAndNoOfferwall) {
    std::ifstream in(std::string(INKGUARD_TEST_ASSETS) + "/Config/FrameworkGlobalConfig.json");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> errors;
    const FrameworkGlobalConfig config = ReadConfig(text, errors);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // These two must stop the test, since the optionals are dereferenced right after.
    ASSERT_TRUE(config.AdsConfig);
    ASSERT_TRUE(config.AdsConfig->Android);
    const PlatformConfig& android = *config.AdsConfig->Android;
    EXPECT_EQ(android.BannerlId, "house-banner");
    EXPECT_EQ(android.InterstitialId, "house-interstitial");
    EXPECT_EQ(android.RewardedVideoId, "house-rewarded");
    EXPECT_EQ(android.OfferWallId, "");
    EXPECT_TRUE(android.LoadMultipleAds);
    EXPECT_EQ(config.AdsConfig->AdsErrorRetryInterval, 3.0f);
    EXPECT_EQ(config.AdsConfig->AdsDownloadTimeout, 30.0f);
}

// The adsConfig text is pasted in as the value of "AdsConfig", so it must be valid JSON of any
// type; error is the whole message, compared exactly.
struct BadConfigCase {
    std::string name;
    std::string adsConfig;
    std::string error;
};

class AdsConfigErrorTest : public testing::TestWithParam<BadConfigCase> {};

TEST_P(AdsConfigErrorTest, ABadValueIsNamedByItsPathAndKeepsTheDefault) {
    std::vector<std::string> errors;
    const FrameworkGlobalConfig config =
        ReadConfig(R"({"_iOSAppIds": [], "AdsConfig": )" + GetParam().adsConfig + "}", errors);
    // Exactly one error also shows that the wrapper's own "_iOSAppIds" key raises none and that
    // one bad value is not reported twice.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], GetParam().error);
    // A case may leave no configuration or no Android block at all, so the defaults are checked
    // only where there is something to hold them.
    if (config.AdsConfig) {
        EXPECT_EQ(config.AdsConfig->AdsDownloadTimeout, 30.0f);
        EXPECT_EQ(config.AdsConfig->AdsErrorRetryInterval, 3.0f);
        if (config.AdsConfig->Android) {
            EXPECT_EQ(config.AdsConfig->Android->BannerlId, "");
            EXPECT_TRUE(config.AdsConfig->Android->LoadMultipleAds);
        }
    }
}

// The two ranges differ at their lower end: a timeout of 0 is refused, while a retry interval may
// be 0, so its case uses -1. The value 1e300 is a valid JSON number that is merely far above 3600.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsConfigErrorTest,
    testing::Values(
        BadConfigCase{"NotAnObject", "[]", "c.json: AdsConfig: expected an object, found array"},
        BadConfigCase{"ZeroTimeout", R"({"AdsDownloadTimeout": 0})",
                      "c.json: AdsConfig.AdsDownloadTimeout: expected seconds above 0 to 3600"},
        BadConfigCase{"NegativeRetry", R"({"AdsErrorRetryInterval": -1})",
                      "c.json: AdsConfig.AdsErrorRetryInterval: expected seconds from 0 to 3600"},
        BadConfigCase{"HugeTimeout", R"({"AdsDownloadTimeout": 1e300})",
                      "c.json: AdsConfig.AdsDownloadTimeout: expected seconds above 0 to 3600"},
        BadConfigCase{"TimeoutAsText", R"({"AdsDownloadTimeout": "30"})",
                      "c.json: AdsConfig.AdsDownloadTimeout: expected a number of seconds, found "
                      "string"},
        BadConfigCase{"UnknownKey", R"({"Mopub": {}})", "c.json: AdsConfig: unknown key \"Mopub\""},
        BadConfigCase{"BlockNotAnObject", R"({"Android": "house-banner"})",
                      "c.json: AdsConfig.Android: expected an object, found string"},
        BadConfigCase{"IdAsNumber", R"({"Android": {"BannerlId": 7}})",
                      "c.json: AdsConfig.Android.BannerlId: expected text, found number"},
        BadConfigCase{"FlagAsText", R"({"Android": {"LoadMultipleAds": "yes"}})",
                      "c.json: AdsConfig.Android.LoadMultipleAds: expected true or false, found "
                      "string"},
        BadConfigCase{"UnknownBlockKey", R"({"Android": {"AppId": "x"}})",
                      "c.json: AdsConfig.Android: unknown key \"AppId\""}),
    CaseName{});

// Covers three outcomes: a value given replaces the block's, a value not given leaves
// "house-banner" alone, and a field set on neither side stays empty. The list "r1;r2" is carried
// over as plain text, not split here.
TEST(AdsConfigTest, TheDeploymentsAdUnitsReplaceOnlyTheValuesItGives) {
    std::vector<std::string> errors;
    const DeploymentSettings settings = DeploymentSettings::Read(
        R"({"adUnits": {"RewardedVideoId": "r1;r2", "RewardAdPlacementConfig": "shop;r2"}})", "s",
        errors);
    EXPECT_TRUE(errors.empty());
    PlatformConfig block;
    block.BannerlId = "house-banner";
    block.RewardedVideoId = "house-rewarded";
    settings.adUnits.ApplyTo(block);
    EXPECT_EQ(block.BannerlId, "house-banner");
    EXPECT_EQ(block.RewardedVideoId, "r1;r2");
    EXPECT_EQ(block.RewardAdPlacementConfig, "shop;r2");
    EXPECT_EQ(block.InterstitialAdPlacementConfig, "");
}

TEST(AdsConfigTest, ErrorsAboutTheDeploymentsAdUnitsNeverQuoteAValue) {
    const std::string secret = "ca-app-pub-0000000000000000/1111111111";
    // The value is put where a parser might echo it: as text in place of the whole object, inside
    // an array, and inside a nested object.
    const std::string cases[] = {
        R"({"adUnits": ")" + secret + R"("})",
        R"({"adUnits": {"BannerlId": [")" + secret + R"("]}})",
        R"({"adUnits": {"BannerlId": {"id": ")" + secret + R"("}}})",
    };
    for (const std::string& text : cases) {
        std::vector<std::string> errors;
        const DeploymentSettings settings = DeploymentSettings::Read(text, "s", errors);
        ASSERT_EQ(errors.size(), 1u) << text;
        // Searching for the prefix also catches a message that quotes only the beginning of the
        // value.
        EXPECT_EQ(errors[0].find("ca-app-pub"), std::string::npos) << errors[0];
        // A refused value must not be half applied either, so the settings stay as if no units
        // were given.
        EXPECT_TRUE(settings.adUnits.Empty()) << text;
    }
}

// The text alternates names and ids, separated by semicolons; placements is the complete map
// expected from it.
struct PlacementCase {
    std::string name;
    std::string text;
    std::map<std::string, std::string> placements;
};

class AdsPlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(AdsPlacementTest, APlacementStringIsReadAsNameAndIdPairs) {
    EXPECT_EQ(Tamsel::ReadPlacements(GetParam().text), GetParam().placements);
}

// In "a;1;b" the last name has no id and is dropped. In "a;;b;2" the empty id still takes its
// place in the pairing, so b is matched with 2 and only a is left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsPlacementTest,
    testing::Values(PlacementCase{"TrailingNameIgnored", "a;1;b", {{"a", "1"}}},
                    PlacementCase{"RepeatedNameKeepsTheLast", "a;1;a;2", {{"a", "2"}}},
                    PlacementCase{"EmptyStringNoPlacements", "", {}},
                    PlacementCase{"EmptyIdIsNoUnit", "a;;b;2", {{"b", "2"}}},
                    PlacementCase{"TwoPairs", "shop;s1;menu;m1", {{"menu", "m1"}, {"shop", "s1"}}}),
    CaseName{});

// An empty result is how the lookup says that a placement has no unit of its own, and it is the
// same for an unknown name and for an empty one.
TEST(AdsConfigTest, APlacementNotInTheMapUsesTheDefaultUnits) {
    const std::map<std::string, std::string> placements = {{"shop", "s1"}};
    EXPECT_EQ(Tamsel::PlacementAdId(placements, "shop"), "s1");
    EXPECT_EQ(Tamsel::PlacementAdId(placements, "menu"), "");
    EXPECT_EQ(Tamsel::PlacementAdId(placements, ""), "");
}

}  // namespace
