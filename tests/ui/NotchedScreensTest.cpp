// The real game on a notched, taller phone: the top controls of every screen stay out of the
// notch, the coins fly to the badge where it is drawn, and the world reaches the bottom edge.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/platform/SafeArea.h"
#include "engine/ui/LayoutRect.h"
#include "probe/Targets.h"
#include "support/GameProbe.h"

namespace {

using engine_test::CaseName;
using engine_test::PrintTo;

constexpr int kWidth = 1080;
constexpr int kHeight = 2400;
constexpr engine::SafeAreaInsets kNotch{0, 120, 0, 60};
constexpr const char* kLevelSelect = "Canvas/SelectLevelMenu";
constexpr const char* kShop = "Canvas/ShopUI";
constexpr const char* kResult = "Canvas/Result";
constexpr const char* kIngame = "Canvas/IngameMenu";

// Insets in force for one test; the next finds none.
class NotchedTest : public testing_support::GameTest {
protected:
    // The override is static state that outlives the fixture. Clearing it in the destructor also
    // covers a test that an ASSERT ends early.
    ~NotchedTest() override { engine::Screen::OverrideSafeAreaInsets(std::nullopt); }
    // Switches the object on and gives the game two ticks before anything is measured. Screens
    // opened earlier stay as they are, which the coin test uses to have two open at once. The path
    // must name an existing object, because the pointer is used straight away.
    void Open(const std::string& screen) {
        inkguard::FindSceneObject(screen)->SetActive(true);
        probe().Tick(2);
    }
    // The insets are in force before Start, so the game meets them from its first tick, as on a
    // real phone. The width is fixed, and only the height and the level vary between tests.
    void StartNotched(int height = kHeight, std::optional<int> level = std::nullopt) {
        engine::Screen::OverrideSafeAreaInsets(kNotch);
        inkguard::ProbeOptions options;
        options.screenWidth = kWidth;
        options.screenHeight = height;
        options.level = level;
        Start(options).Tick(2);
    }
    // A missing object or LayoutRect is recorded as a failure with its path, and an empty
    // rectangle is returned. The test can then go on to its other checks without following a null
    // pointer.
    static engine::UiRect OnScreen(const std::string& path) {
        const engine::SceneObject* object = inkguard::FindSceneObject(path);
        EXPECT_NE(object, nullptr) << path;
        const auto* layout = object ? object->GetComponent<engine::LayoutRect>() : nullptr;
        EXPECT_NE(layout, nullptr) << path;
        return layout ? layout->ScreenRect() : engine::UiRect{};
    }
};

struct TopControlCase {
    std::string name;
    // The screen to open, and one of its controls.
    std::string screen;
    // Joined to `screen` with a slash, so it may itself be a path, such as "TopBar/Coins".
    std::string control;
};

// NotchedTest is already a googletest fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base class.
class TopControlTest : public NotchedTest, public ::testing::WithParamInterface<TopControlCase> {};

// Screen pixels are counted down from the top edge.
TEST_P(TopControlTest, StaysBelowTheNotchAndAboveTheBottomInset) {
    const TopControlCase& c = GetParam();
    StartNotched();
    Open(c.screen);
    const engine::UiRect rect = OnScreen(c.screen + "/" + c.control);
    // The hundredth of a pixel absorbs float rounding in the layout, so a control that touches the
    // edge of the inset exactly still passes.
    EXPECT_GE(rect.min.y, static_cast<float>(kNotch.top) - 0.01f) << c.control;
    EXPECT_LE(rect.max.y, static_cast<float>(kHeight - kNotch.bottom) + 0.01f) << c.control;
    // A control squeezed to no width could pass both edge checks, so it has to have some width as
    // well.
    EXPECT_GT(rect.size().x, 0.0f) << c.control;
}

// The first field of an entry becomes part of the test's name. Googletest wants such names unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, TopControlTest,
    ::testing::Values(TopControlCase{"LevelSelectBack", kLevelSelect, "Back"},
                      TopControlCase{"LevelSelectTitle", kLevelSelect, "Title"},
                      TopControlCase{"LevelSelectList", kLevelSelect, "Panel"},
                      TopControlCase{"ShopBack", kShop, "Back"},
                      TopControlCase{"ShopTitle", kShop, "Title"},
                      TopControlCase{"ShopCoins", kShop, "Coins"},
                      TopControlCase{"ShopCoinVideo", kShop, "WatchVideo"},
                      TopControlCase{"ResultCoins", kResult, "Coins"},
                      TopControlCase{"IngameCoins", kIngame, "TopBar/Coins"},
                      TopControlCase{"IngameCoinVideo", kIngame, "TopBar/CoinVideoButton"}),
    CaseName{});

// The back button must not sit on the level list under it.
TEST_F(NotchedTest, TheLevelListStartsBelowTheBackButton) {
    StartNotched();
    Open(kLevelSelect);
    // With y counted downwards, "below" means that the list's smallest y is no less than the
    // button's largest.
    EXPECT_GE(OnScreen("Canvas/SelectLevelMenu/Panel").min.y,
              OnScreen("Canvas/SelectLevelMenu/Back").max.y);
}

struct BadgeCase {
    std::string name;
    std::string icon;
};

class CoinTargetTest : public NotchedTest, public ::testing::WithParamInterface<BadgeCase> {};

// The flying coins land on the centre of Canvas/CoinCounter: that must be the badge's coin.
TEST_P(CoinTargetTest, TheCoinFlightLandsOnTheBadgesCoin) {
    StartNotched();
    // Both screens are opened in both cases, so the one counter is compared with either badge
    // under the same conditions. The test passes for both only if the two badges show their coins
    // at nearly the same place.
    Open(kResult);
    Open(kIngame);
    const glm::vec2 target = OnScreen("Canvas/CoinCounter").center();
    const glm::vec2 icon = OnScreen(GetParam().icon).center();
    EXPECT_NEAR(target.x, icon.x, 1.0f);
    EXPECT_NEAR(target.y, icon.y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Badges, CoinTargetTest,
                         ::testing::Values(BadgeCase{"Result", "Canvas/Result/Coins/Icon"},
                                           BadgeCase{"Ingame",
                                                     "Canvas/IngameMenu/TopBar/Coins/Icon"}),
                         CaseName{});

// The channels are int because a failure prints them, and a Uint8 would be written to the stream
// as a character.
struct Rgb {
    int r, g, b;
};

// Copies as many bytes as the surface's format uses into a zeroed value and lets SDL unpack it, so
// pictures with and without alpha both work on little-endian machines. There is no bounds check: x
// and y must lie inside the picture.
Rgb PixelAt(SDL_Surface& surface, int x, int y) {
    Uint32 value = 0;
    const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
    std::memcpy(&value, row + x * surface.format->BytesPerPixel, surface.format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, surface.format, &r, &g, &b);
    return {r, g, b};
}

struct BottomCase {
    std::string name;
    int height;
    int level;
};

class BottomEdgeTest : public NotchedTest, public ::testing::WithParamInterface<BottomCase> {};

// The earth colour of every stage's ground.
constexpr Rgb kGround{0x6B, 0x4F, 0x3A};

TEST_P(BottomEdgeTest, TheBottomRowIsGroundNotSky) {
    const BottomCase& c = GetParam();
    StartNotched(c.height, c.level);
    const auto path = data_.path() / "bottom.png";
    probe().Screenshot(path);
    SDL_Surface* picture = IMG_Load(path.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    // The sampled row is worked out from c.height, so a picture of another height has to stop the
    // test before a pixel is read.
    ASSERT_EQ(picture->h, c.height);
    // Five columns from edge to edge: 4, 270, 540, 810 and 1075. On a 2400 high picture the row is
    // 2397, the third from the bottom.
    for (const int x : {4, kWidth / 4, kWidth / 2, 3 * kWidth / 4, kWidth - 5}) {
        const Rgb p = PixelAt(*picture, x, c.height - 3);
        // The differences of the three channels are added up. A pixel of (110, 84, 62) against the
        // ground's (107, 79, 58) is off by 3 + 5 + 4 = 12 and just passes.
        EXPECT_LE(std::abs(p.r - kGround.r) + std::abs(p.g - kGround.g) + std::abs(p.b - kGround.b),
                  12)
            << "x " << x << ": " << p.r << "," << p.g << "," << p.b;
    }
    SDL_FreeSurface(picture);
}

// The first three entries keep the level and change the height. The last three keep the tallest
// screen and change the level, and with it the ground.
INSTANTIATE_TEST_SUITE_P(Phones, BottomEdgeTest,
                         ::testing::Values(BottomCase{"SixteenByNine", 1920, 1},
                                           BottomCase{"NineteenAndAHalfByNine", 2340, 1},
                                           BottomCase{"TwentyByNine", 2400, 1},
                                           BottomCase{"TwentyByNinePits", 2400, 8},
                                           BottomCase{"TwentyByNineSlope", 2400, 21},
                                           BottomCase{"TwentyByNineCliffs", 2400, 31}),
                         CaseName{});

}  // namespace
