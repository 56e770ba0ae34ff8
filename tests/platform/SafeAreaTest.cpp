// The safe area: what notches leave of the screen, as pixels and as anchors, from the setting,
// the override and the screen's size.
#include "engine/platform/SafeArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "support/GameProbe.h"

namespace {

using engine::SafeArea;
using engine::SafeAreaInsets;

// Leaves the screen, the setting and the override as every other test expects them.
class SafeAreaTest : public ::testing::Test {
protected:
    // The screen's size, setting and override are static state shared by all tests in the program.
    // As a destructor this also runs after a failed ASSERT, so one failure does not spread to
    // later tests.
    ~SafeAreaTest() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::SetSafeAreaInsets({});
        engine::Screen::OverrideSafeAreaInsets(std::nullopt);
    }
};

// One screen with its insets and the expected area, both in pixels and as fractions of the screen.
struct AreaCase {
    const char* name;
    glm::ivec2 screen;
    // In the order left, top, right, bottom.
    SafeAreaInsets insets;
    // The lower left corner of the area, as y counts from the bottom: a bottom inset of 102 gives
    // y = 102, while the top inset only shortens the height.
    glm::vec2 position;
    glm::vec2 size;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
};

// googletest finds this by argument type and prints the row's name instead of its raw bytes.
void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

// For 1080 x 2400 with 132 at the top and 102 at the bottom, the height is 2400 - 132 - 102 = 2166
// and the upper anchor (102 + 2166) / 2400. Insets of 80 and 80 on a width of 100 would leave -60,
// so the width stops at 0 and both anchors stay at 0.8. A screen with a zero side has no fraction
// to compute, so its area is empty and its anchors span 0 to 1 on both axes.
const AreaCase kAreas[] = {
    {"NoInsetsIsTheWholeScreen", {1080, 1920}, {}, {0, 0}, {1080, 1920}, {0, 0}, {1, 1}},
    {"ANotchAndAHomeBarTakeTheTopAndBottom",
     {1080, 2400},
     {0, 132, 0, 102},
     {0, 102},
     {1080, 2166},
     {0, 102.0f / 2400},
     {1, 2268.0f / 2400}},
    {"SideInsetsTakeTheSides",
     {2400, 1080},
     {132, 0, 100, 63},
     {132, 63},
     {2168, 1017},
     {132.0f / 2400, 63.0f / 1080},
     {2300.0f / 2400, 1}},
    {"InsetsWiderThanTheScreenLeaveAnEmptyStripNotANegativeOne",
     {100, 100},
     {80, 0, 80, 0},
     {80, 0},
     {0, 100},
     {0.8f, 0},
     {0.8f, 1}},
    {"AZeroWideWindowHasTheWholeScreenAnchors",
     {0, 1920},
     {0, 132, 0, 102},
     {},
     {},
     {0, 0},
     {1, 1}},
    {"AZeroHighWindowHasTheWholeScreenAnchors",
     {1080, 0},
     {0, 132, 0, 102},
     {},
     {},
     {0, 0},
     {1, 1}},
    {"AZeroSizedWindowHasTheWholeScreenAnchors", {0, 0}, {10, 10, 10, 10}, {}, {}, {0, 0}, {1, 1}},
};

// SafeAreaTest is a plain fixture, so the parameter interface is added here to run it over the
// table.
class EveryArea : public SafeAreaTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(EveryArea, IsWhatTheInsetsLeaveOfTheScreenAndAlwaysFinite) {
    const AreaCase& c = GetParam();
    const SafeArea area = engine::SafeAreaOf(c.screen, c.insets);
    // Positions and sizes are whole pixel counts that a float holds exactly, so they are compared
    // without a tolerance. The anchors below are quotients and need one.
    EXPECT_EQ(area.position, c.position);
    EXPECT_EQ(area.size, c.size);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(std::isfinite(area.anchorMin[i]) && std::isfinite(area.anchorMax[i]));
        EXPECT_NEAR(area.anchorMin[i], c.anchorMin[i], 1e-6f) << "axis " << i;
        EXPECT_NEAR(area.anchorMax[i], c.anchorMax[i], 1e-6f) << "axis " << i;
        // The lower anchor may equal the upper one, as in the empty strip, but must never pass it.
        EXPECT_LE(area.anchorMin[i], area.anchorMax[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(SafeArea, EveryArea, ::testing::ValuesIn(kAreas), engine_test::CaseName{});

TEST_F(SafeAreaTest, TheOverrideWinsOverTheSettingUntilItIsDropped) {
    engine::Screen::SetSize(1080, 2400);
    EXPECT_EQ(engine::Screen::safeArea().size, glm::vec2(1080, 2400));
    // Only the top inset is set, so the height becomes 2400 - 80 = 2320.
    engine::Screen::SetSafeAreaInsets({0, 80, 0, 0});
    EXPECT_EQ(engine::Screen::safeArea().size, glm::vec2(1080, 2320));
    // The override replaces the setting as a whole and is not added to it: the height is 2400 -
    // 132 - 102 = 2166, without the 80.
    engine::Screen::OverrideSafeAreaInsets(SafeAreaInsets{0, 132, 0, 102});
    EXPECT_EQ(engine::Screen::safeArea().position, glm::vec2(0, 102));
    EXPECT_EQ(engine::Screen::safeArea().size, glm::vec2(1080, 2166));
    // Dropping the override brings back 2320 and not 2400, which shows that the setting was kept
    // underneath.
    engine::Screen::OverrideSafeAreaInsets(std::nullopt);
    EXPECT_EQ(engine::Screen::safeArea().size, glm::vec2(1080, 2320));
}

// 8192 is the largest count accepted and 8193 is refused. The whole text must be used up, so a
// fifth number, a trailing comma or a blank refuses it. The result is then nullopt, which differs
// from the valid "0,0,0,0".
TEST(SafeAreaOptionTest, TakesFourWholePixelCountsSplitByCommasAndNothingElse) {
    const struct {
        const char* text;
        std::optional<SafeAreaInsets> read;
    } cases[] = {
        {"0,132,0,102", SafeAreaInsets{0, 132, 0, 102}},
        {"0,0,0,0", SafeAreaInsets{}},
        {"8192,8192,8192,8192", SafeAreaInsets{8192, 8192, 8192, 8192}},
        {"8193,0,0,0", std::nullopt},
        {"99999999999999,0,0,0", std::nullopt},
        {"0,-1,0,0", std::nullopt},
        {"+1,0,0,0", std::nullopt},
        {"0,132,0", std::nullopt},
        {"0,132,0,102,5", std::nullopt},
        {"0,132,0,102,", std::nullopt},
        {"0, 132, 0, 102", std::nullopt},
        {" 0,132,0,102", std::nullopt},
        {"0,13.2,0,102", std::nullopt},
        {"a,b,c,d", std::nullopt},
        {",,,", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        // The quotes make an empty text or a leading blank visible in a failure message.
        EXPECT_EQ(engine::ParseSafeAreaInsets(c.text), c.read) << '"' << c.text << '"';
    }
}

// The same rules for the JSON file, but here a bad value gives zero insets and one error instead
// of nullopt. One bad number drops all four: [0, -5, 0, 0] gives no insets at all. A missing key
// is no error.
TEST(ScreenSettingsTest, InsetsAreFourWholePixelCountsAndABadValueLeavesNone) {
    const struct {
        const char* name;
        std::string text;
        SafeAreaInsets read;
        // What the one error says; empty for none.
        const char* error;
    } cases[] = {
        {"notch", R"({"safeAreaInsets": [0, 132, 0, 102]})", {0, 132, 0, 102}, ""},
        {"nothing", "{}", {}, ""},
        {"three", R"({"safeAreaInsets": [0, 132, 0]})", {}, "\"safeAreaInsets\" takes"},
        {"negative", R"({"safeAreaInsets": [0, -5, 0, 0]})", {}, "\"safeAreaInsets\" takes"},
        {"fraction", R"({"safeAreaInsets": [0, 13.5, 0, 0]})", {}, "\"safeAreaInsets\" takes"},
        {"huge", R"({"safeAreaInsets": [0, 1e30, 0, 0]})", {}, "\"safeAreaInsets\" takes"},
        {"text", R"({"safeAreaInsets": "0,132,0,102"})", {}, "\"safeAreaInsets\" takes"},
        {"unknownKey", R"({"notch": 132})", {}, "unknown key \"notch\""},
        {"notAnObject", "[0, 132, 0, 102]", {}, "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        EXPECT_EQ(engine::ReadScreenSettings(c.text, "Config/Screen.json", errors), c.read);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            // Guards the two lines below, which index errors[0].
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("Config/Screen.json"), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
    }
}

TEST_F(SafeAreaTest, TheSettingsFileOfTheAssetsGivesThePlatformsInsets) {
    engine_test::AssetsFolder assets;
    assets.WriteFile(assets.root() / "Config/Screen.json",
                     R"({"safeAreaInsets": [0, 132, 0, 102]})");
    engine::LoadScreenSettings();
    EXPECT_EQ(engine::Screen::safeAreaInsets(), (SafeAreaInsets{0, 132, 0, 102}));

    // Two numbers instead of four make the file invalid while the insets of the first load are
    // still in force.
    assets.WriteFile(assets.root() / "Config/Screen.json", R"({"safeAreaInsets": [0, 132]})");
    // Created only after the valid load, so the error looked for below belongs to the second one.
    engine::LogCapture log;
    engine::LoadScreenSettings();
    // A failed load resets the insets to none; it does not keep the 132 and 102 from the earlier
    // load.
    EXPECT_EQ(engine::Screen::safeAreaInsets(), SafeAreaInsets{});
    EXPECT_TRUE(log.Contains("Screen settings: Config/Screen.json", engine::LogLevel::Error));
}

TEST_F(SafeAreaTest, AnApplicationReadsTheSettingAsItBoots) {
    engine_test::AssetsFolder assets;
    // The application is configured with this scene, so the temporary assets folder has to contain
    // it before booting.
    assets.Write("Scenes/Empty", R"({"name": "Empty"})");
    assets.WriteFile(assets.root() / "Config/Screen.json",
                     R"({"safeAreaInsets": [0, 132, 0, 102]})");
    engine::Application app(engine::ApplicationConfig{assets.root(), {"Scenes/Empty"}, 0});
    app.Boot();
    // The test never calls LoadScreenSettings itself, so these insets can only have come from
    // starting the application.
    EXPECT_EQ(engine::Screen::safeAreaInsets(), (SafeAreaInsets{0, 132, 0, 102}));
}

class SafeAreaGameTest : public testing_support::GameTest {
protected:
    // This fixture derives from GameTest and so does not get the cleanup of SafeAreaTest. The test
    // changes the screen size through its options, and the usual size is put back here.
    ~SafeAreaGameTest() override { engine::Screen::SetSize(1080, 1920); }
};

TEST_F(SafeAreaGameTest, TheShippedGameReadsItsScreenSettingsCleanAndHasTheWholeScreen) {
    // Insets other than zero are set first, so finding none after the start proves that starting
    // the game replaced them.
    engine::Screen::SetSafeAreaInsets({0, 1, 2, 3});
    // Has to exist before Start, because the settings are read while the game starts.
    engine::LogCapture log;
    inkguard::ProbeOptions options;
    options.screenWidth = 1080;
    options.screenHeight = 2400;
    Start(options);
    EXPECT_FALSE(log.Contains("Screen settings", engine::LogLevel::Warning));
    EXPECT_EQ(engine::Screen::safeAreaInsets(), SafeAreaInsets{});
    // With no insets the area is the full size asked for in the options.
    EXPECT_EQ(engine::Screen::safeArea().size, glm::vec2(1080, 2400));
}

}  // namespace
