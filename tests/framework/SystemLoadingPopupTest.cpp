// The loading popup: its look, its dots, and that it covers everything else.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/CanvasManager.h"
#include "framework/services/SystemLoadingPopup.h"
#include "support/GameProbe.h"

namespace {

using Tamsel::CanvasManager;
using Tamsel::SystemLoadingPopup;

// The fixture starts the game, and the tests show or hide the popup through CanvasManager and then
// inspect the object left in sSystemLoadingPopup. Popup() and Text() dereference that object, so
// ShowSystemLoadingPopup must be called before either is used. TickTo moves the game to a chosen
// point of the three-second cycle for the test of the live label, while a test without a game
// passes times straight to TextAt. The screen-size tests have a second fixture, because this one
// has already started the game in SetUp.
class SystemLoadingPopupTest : public testing_support::GameTest {
protected:
    void SetUp() override { Start(); }

    engine::SceneObject& Popup() { return *CanvasManager::sSystemLoadingPopup; }
    engine::Label& Text() { return *Popup().GetComponent<SystemLoadingPopup>()->mWaitText; }
    // Ticks until the unscaled time, modulo 3 s, is `seconds` (to the tick).
    void TickTo(double seconds) {
        constexpr int kTicksPerCycle = 180;
        // Sixty ticks make one second, so 1.5 s is tick 90 of the cycle. Rounding keeps a product
        // just under a whole number from losing a tick.
        const auto want = static_cast<std::uint64_t>(std::lround(seconds * 60.0));
        const std::uint64_t now = engine::Time::frameCount() % kTicksPerCycle;
        // A full cycle is added before subtracting so that the unsigned difference cannot wrap
        // when the wanted tick lies behind. From tick 150 to tick 30 this gives (30 + 180 - 150) %
        // 180 = 60.
        probe().Tick(static_cast<int>((want + kTicksPerCycle - now) % kTicksPerCycle));
    }
};

TEST_F(SystemLoadingPopupTest, TheTextGainsADotEachSecondAndStartsAgainEveryThree) {
    CanvasManager::ShowSystemLoadingPopup(true);
    // The texts are padded with spaces to ten characters, and the last row goes past the end of
    // the cycle to see the dots start again.
    const std::pair<double, const char*> cases[] = {
        {0.5, "Loading.  "}, {1.5, "Loading.. "}, {2.5, "Loading..."}, {0.5, "Loading.  "}};
    for (const auto& [seconds, text] : cases) {
        TickTo(seconds);
        EXPECT_EQ(Text().text, text) << seconds;
        // TickTo counts frames; this confirms that they match the unscaled seconds the dots depend
        // on.
        EXPECT_NEAR(std::fmod(engine::Time::unscaledTime(), 3.0), seconds, 1e-6);
    }
}

TEST(SystemLoadingPopupTextTest, FollowsTheUnscaledTimeModuloThree) {
    // Whole seconds belong to the step they begin, so 1.0 already has two dots and 3.0 is back to
    // one. 301.5 leaves 1.5 after a hundred cycles and gives two.
    const std::pair<double, const char*> cases[] = {
        {0.0, "Loading.  "}, {0.5, "Loading.  "}, {1.0, "Loading.. "}, {1.5, "Loading.. "},
        {2.0, "Loading..."}, {2.5, "Loading..."}, {3.0, "Loading.  "}, {301.5, "Loading.. "}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(SystemLoadingPopup::TextAt(seconds), text) << seconds;
    }
}

TEST_F(SystemLoadingPopupTest, IsBuiltAsTheFullScreenDimmedOverlay) {
    CanvasManager::ShowSystemLoadingPopup(true);
    engine::SceneObject& popup = Popup();
    auto* menu = popup.GetComponent<SystemLoadingPopup>();
    EXPECT_EQ(menu->_UILayer, Tamsel::eUILayer::AlwaysOnTop);
    EXPECT_TRUE(menu->_Unique);
    auto* rect = popup.GetComponent<engine::LayoutRect>();
    ASSERT_NE(rect, nullptr);
    // Anchors from 0 to 1 with no size delta stretch the popup over its whole parent, whatever the
    // parent's size.
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.0f));
    EXPECT_EQ(rect->anchorMax, glm::vec2(1.0f));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(0.0f));
    engine::SceneObject* background = popup.Find("Background");
    ASSERT_NE(background, nullptr);
    const engine::Color dim = background->GetComponent<engine::Image>()->color;
    EXPECT_EQ(dim.a, 0.75f);
    EXPECT_EQ(dim.r + dim.g + dim.b, 0.0f);
    const engine::Label& label = Text();
    // No tick has passed since the popup was made, so this is the text it is built with, before
    // the time picks the dots.
    EXPECT_EQ(label.text, "Loading...");
    EXPECT_FALSE(label.wrap);
    EXPECT_EQ(label.alignment, engine::TextAlignment::MiddleCenter);
    EXPECT_EQ(label.fontSize, 80.0f);
}

TEST_F(SystemLoadingPopupTest, WithoutAFrameworkCanvasItMakesOneOverEveryOther) {
    CanvasManager::ShowSystemLoadingPopup(true);
    engine::SceneObject* canvas = Popup().parent();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->name, "FrameworkCanvas");
    EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->sortingOrder,
              CanvasManager::kOwnCanvasSortingOrder);
    probe().Tick();
    // The game's draw area covers the play field; the popup's dim covers it in turn.
    const glm::vec2 middle{540.0f, 960.0f};
    // The point is the centre of a 1080 by 1920 canvas, where the play field also lies. Finding
    // the popup's own background there shows that its canvas sorts above the game's.
    engine::SceneObject* top = engine::UiObjectAt(middle);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name, "Background");
    EXPECT_EQ(top->parent(), &Popup());
}

TEST_F(SystemLoadingPopupTest, OnTheScenesCanvasItStaysLastAmongItsSiblings) {
    engine::SceneObject& canvas = engine::SceneObject::Create("MenuCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = 5;
    // With a CanvasManager in the scene, the popup goes onto that canvas and no canvas of its own
    // is expected.
    canvas.AddComponent<CanvasManager>();
    CanvasManager::ShowSystemLoadingPopup(true);
    ASSERT_EQ(Popup().parent(), &canvas);
    engine::SceneObject::Create("LaterMenu", &canvas);
    // Makes sure the new menu really comes after the popup first; otherwise the check after the
    // tick would prove nothing.
    ASSERT_NE(canvas.children().back().get(), &Popup());
    probe().Tick();
    EXPECT_EQ(canvas.children().back().get(), &Popup());
}

TEST_F(SystemLoadingPopupTest, IsMadeOnceThenOnlyShownAndHidden) {
    CanvasManager::ShowSystemLoadingPopup(true);
    engine::SceneObject* first = &Popup();
    CanvasManager::ShowSystemLoadingPopup(false);
    EXPECT_FALSE(first->activeSelf());
    // An object destroyed on hiding would be gone after this tick, so getting the same popup back
    // shows that it was kept.
    probe().Tick();
    CanvasManager::ShowSystemLoadingPopup(true);
    EXPECT_EQ(&Popup(), first);
    EXPECT_TRUE(first->activeSelf());
}

TEST_F(SystemLoadingPopupTest, HiddenBeforeItWasEverShownItIsMadeHidden) {
    CanvasManager::ShowSystemLoadingPopup(false);
    // Hiding creates the popup too, and this stops the test before Popup() would dereference an
    // empty reference.
    ASSERT_TRUE(CanvasManager::sSystemLoadingPopup);
    EXPECT_FALSE(Popup().activeSelf());
}

struct ScreenCase {
    int width;
    int height;
    float fontSize;
};

class SystemLoadingPopupScreenTest : public testing_support::GameTest,
                                     public testing::WithParamInterface<ScreenCase> {};

TEST_P(SystemLoadingPopupScreenTest, TheTextScalesWithTheCanvassShorterSide) {
    inkguard::ProbeOptions options;
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    Start(options);
    CanvasManager::ShowSystemLoadingPopup(true);
    const auto& label =
        *CanvasManager::sSystemLoadingPopup->GetComponent<SystemLoadingPopup>()->mWaitText;
    // The size is 80 for a shorter side of 1080. A 720 by 1600 screen has a canvas 1080 wide and
    // keeps 80, while 1920 by 1080 has one 1920 high and gets 80 * 1920 / 1080, about 142.2.
    EXPECT_NEAR(label.fontSize, GetParam().fontSize, 0.01f);
}

// A portrait phone's canvas is 1080 wide however tall; a landscape one is 1920 high.
INSTANTIATE_TEST_SUITE_P(Screens, SystemLoadingPopupScreenTest,
                         testing::Values(ScreenCase{1080, 1920, 80.0f},
                                         ScreenCase{720, 1600, 80.0f},
                                         ScreenCase{1920, 1080, 80.0f * 1920.0f / 1080.0f}));

}  // namespace
