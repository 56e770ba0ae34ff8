// The menus' effects: fades and slide-ins along their curves, shown and hidden at any moment,
// and panels fitted to the safe area of notched screens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/SafeArea.h"
#include "engine/platform/Screen.h"
#include "engine/tween/Interpolation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "ui/ImageFade.h"
#include "ui/LerpFromOffset.h"
#include "ui/SafeScreen.h"

namespace {

using Effect = inkguard::LerpFromOffset::Effect;
using engine_test::CaseName;
using engine_test::PrintTo;
using engine_test::TickingWorld;

// The two alphas differ and neither is 1, so a fade that ran to full opacity, or used one alpha
// for both elements, would show. Halfway the image should have 0.45 and the label 0.4.
const engine::Color kImageColor{0.2f, 0.4f, 0.6f, 0.9f};
const engine::Color kTextColor{0.1f, 0.3f, 0.5f, 0.8f};

// An image with a label inside it, carrying an ImageFade set up before it is activated.
class ImageFadeTest : public ::testing::Test {
protected:
    // The object stays inactive until its colours and the fade's fields are set, because
    // activating it is what starts the fade and fixes the colours it works from.
    inkguard::ImageFade& Make(bool fadingIn, float duration, float delay) {
        object_ = &engine::SceneObject::Create("Panel");
        object_->SetActive(false);
        image_ = &object_->AddComponent<engine::Image>();
        image_->color = kImageColor;
        // The label sits on a child object, which m_doesHaveChildText tells the fade to include.
        label_ = &engine::SceneObject::Create("Text", object_).AddComponent<engine::Label>();
        label_->color = kTextColor;
        auto& fade = object_->AddComponent<inkguard::ImageFade>();
        fade.m_isFadingIn = fadingIn;
        fade.m_timeToFade = duration;
        fade.m_delayTimeToStart = delay;
        fade.m_doesHaveChildText = true;
        object_->SetActive(true);
        return fade;
    }
    // Each colour's red, green and blue stay those it had.
    void ExpectHues() const {
        // Gives the colour its first alpha back before comparing, so only red, green and blue can
        // make a difference.
        EXPECT_EQ(image_->color.WithAlpha(kImageColor.a), kImageColor);
        EXPECT_EQ(label_->color.WithAlpha(kTextColor.a), kTextColor);
    }

    TickingWorld world_;
    engine::SceneObject* object_ = nullptr;
    engine::Image* image_ = nullptr;
    engine::Label* label_ = nullptr;
};

// Sixty ticks make a second, so 30 ticks are half of the 1 s fade.
struct FadeCase {
    std::string name;
    bool fadingIn;
    int ticks;       // ticks run after the activation, with no delay and a 1 s fade
    float progress;  // the share of the start alpha the element has then
};

class FadeAlongTest : public ImageFadeTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeAlongTest, TheAlphaFollowsTheFadeAndTheHuesStay) {
    const FadeCase& c = GetParam();
    Make(c.fadingIn, 1.0f, 0.0f);
    // With 0 ticks this checks what the activation alone does: a fade-in is already transparent
    // before the first tick.
    world_.Run(c.ticks);
    EXPECT_NEAR(image_->color.a, kImageColor.a * c.progress, 1e-4f);
    EXPECT_NEAR(label_->color.a, kTextColor.a * c.progress, 1e-4f);
    ExpectHues();
}

// The end is checked after 62 ticks, two more than the 60 of the fade, so rounding in the summed
// tick times can't leave it just short.
INSTANTIATE_TEST_SUITE_P(Fades, FadeAlongTest,
                         ::testing::Values(FadeCase{"InAtTheStart", true, 0, 0.0f},
                                           FadeCase{"InAtHalf", true, 30, 0.5f},
                                           FadeCase{"InAtTheEnd", true, 62, 1.0f},
                                           FadeCase{"OutAtTheStart", false, 0, 1.0f},
                                           FadeCase{"OutAtHalf", false, 30, 0.5f},
                                           FadeCase{"OutAtTheEnd", false, 62, 0.0f}),
                         CaseName{});

TEST_F(ImageFadeTest, AFadeInEndsOnExactlyTheStartColours) {
    Make(true, 0.5f, 0.25f);
    // The delay and the fade take 0.75 s, or 45 ticks; 60 leave room to spare. The comparison is
    // exact, so the end must restore the start colours and not just come near them.
    world_.Run(60);
    EXPECT_EQ(image_->color, kImageColor);
    EXPECT_EQ(label_->color, kTextColor);
}

TEST_F(ImageFadeTest, AFadeInStaysFullyTransparentUntilTheDelayHasPassed) {
    Make(true, 1.0f, 0.5f);
    // The delay is 30 ticks. The loop stops at 29, so rounding at the boundary doesn't matter.
    for (int tick = 1; tick < 30; ++tick) {
        world_.Tick();
        ASSERT_EQ(image_->color.a, 0.0f) << "tick " << tick;
        ASSERT_EQ(label_->color.a, 0.0f) << "tick " << tick;
    }
    // Now at tick 33, safely past the delay; the fade has only begun, so any alpha above 0 will
    // do.
    world_.Run(4);
    EXPECT_GT(image_->color.a, 0.0f);
    EXPECT_GT(label_->color.a, 0.0f);
}

TEST_F(ImageFadeTest, AFadeWithNoDurationEndsAtOnce) {
    // No tick is run: the activation itself must carry a fade-out with no duration to its end.
    Make(false, 0.0f, 0.0f);
    EXPECT_EQ(image_->color, kImageColor.WithAlpha(0.0f));
    EXPECT_EQ(label_->color, kTextColor.WithAlpha(0.0f));
}

struct InterruptCase {
    std::string name;
    bool fadingIn;
    int ticksShown;  // ticks between the activation and the deactivation
};

class FadeInterruptedTest : public ImageFadeTest,
                            public ::testing::WithParamInterface<InterruptCase> {};

// A result screen shown and hidden in the same tick (every loss), or hidden halfway through
// its fade, must look the same the next time it is shown: its own colours, faded anew.
TEST_P(FadeInterruptedTest, HidingAFadingElementPutsItsColoursBack) {
    const InterruptCase& c = GetParam();
    Make(c.fadingIn, 1.0f, 0.0f);
    // From 0 ticks, hidden in the tick it was shown, to 70, when a fade-out has already ended and
    // its result must still be undone.
    world_.Run(c.ticksShown);
    object_->SetActive(false);
    EXPECT_EQ(image_->color, kImageColor);
    EXPECT_EQ(label_->color, kTextColor);

    // The second showing must fade from the restored colours. Hidden halfway with its colour kept,
    // the image would start from 0.45 and be at 0.225 here instead of 0.45.
    object_->SetActive(true);
    world_.Run(30);
    // Halfway, fading in and fading out meet at the same share, so one value serves both.
    EXPECT_NEAR(image_->color.a, kImageColor.a * 0.5f, 1e-4f);
    // 62 ticks in all since the second showing, which is past the end of the fade.
    world_.Run(32);
    EXPECT_EQ(image_->color, c.fadingIn ? kImageColor : kImageColor.WithAlpha(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Interruptions, FadeInterruptedTest,
                         ::testing::Values(InterruptCase{"InHiddenAtOnce", true, 0},
                                           InterruptCase{"InHiddenHalfway", true, 30},
                                           InterruptCase{"OutHiddenAtOnce", false, 0},
                                           InterruptCase{"OutHiddenHalfway", false, 30},
                                           InterruptCase{"OutHiddenAfterTheEnd", false, 70}),
                         CaseName{});

// The fade must not depend on an Image being there. The direction isn't set, so the full colour at
// the end also relies on fading in being the default.
TEST_F(ImageFadeTest, AnObjectWithoutAnImageFadesItsTextAlone) {
    auto& object = engine::SceneObject::Create("Bare");
    object.SetActive(false);
    auto& label = engine::SceneObject::Create("Text", &object).AddComponent<engine::Label>();
    label.color = kTextColor;
    auto& fade = object.AddComponent<inkguard::ImageFade>();
    fade.m_delayTimeToStart = 0.0f;
    fade.m_timeToFade = 1.0f;
    fade.m_doesHaveChildText = true;
    object.SetActive(true);
    world_.Run(62);
    EXPECT_EQ(label.color, kTextColor);
}

// An element at (2, 1, 0) sliding home from 10 units along (3, 4, 0).
class SlideTest : public ::testing::Test {
protected:
    static constexpr glm::vec3 kHome{2.0f, 1.0f, 0.0f};
    // The direction (3, 4, 0) has length 5, so its unit vector is (0.6, 0.8, 0), and 10 units
    // along it give (6, 8, 0). Only the direction's heading counts, not its length.
    static constexpr glm::vec3 kOffset{6.0f, 8.0f, 0.0f};

    inkguard::LerpFromOffset& Make(Effect effect, glm::vec3 direction, float duration,
                                   float delay) {
        object_ = &engine::SceneObject::Create("Slider");
        object_->SetActive(false);
        // Set before the activation, since the slide takes the position it finds then as home and
        // moves the element to the offset at once.
        object_->transform().localPosition = kHome;
        auto& slide = object_->AddComponent<inkguard::LerpFromOffset>();
        slide.m_effect = effect;
        slide.m_offsetDirection = direction;
        slide.m_offsetDistance = 10.0f;
        slide.m_timeToReachPosition = duration;
        slide.m_delayStart = delay;
        object_->SetActive(true);
        return slide;
    }
    glm::vec3 position() const { return object_->transform().position(); }
    void ExpectAt(glm::vec3 expected, float tolerance = 1e-3f) const {
        const glm::vec3 at = position();
        EXPECT_NEAR(at.x, expected.x, tolerance);
        EXPECT_NEAR(at.y, expected.y, tolerance);
        EXPECT_NEAR(at.z, expected.z, tolerance);
    }

    TickingWorld world_;
    engine::SceneObject* object_ = nullptr;
};

struct SlideCase {
    std::string name;
    Effect effect;
    float atHalf;  // the progress the effect's curve gives at one half
    // The circular curve stands vertical at one half: the rounding of thirty summed ticks shows.
    float tolerance = 1e-3f;
};

class SlideAlongTest : public SlideTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideAlongTest, StartsAtTheOffsetFollowsTheCurveAndEndsHome) {
    const SlideCase& c = GetParam();
    Make(c.effect, {3.0f, 4.0f, 0.0f}, 1.0f, 0.0f);
    // Before any tick the element is already at (8, 9, 0), so it is never seen at home first.
    ExpectAt(kHome + kOffset);
    world_.Run(30);
    // What remains of the offset is 1 minus the progress. Linear at one half leaves (3, 4, 0), so
    // the element is at (5, 5, 0).
    ExpectAt(kHome + kOffset * (1.0f - c.atHalf), c.tolerance);
    // 61 ticks in all, one past the end. Home must be met exactly, whichever curve led there.
    world_.Run(31);
    EXPECT_EQ(position(), kHome);
}

// The values at one half are worked out apart from the effect where possible: the circular curve
// gives sqrt(1 - 0.5 * 0.5), and the sine curve 1 - cos(45 degrees), which is 1 - sqrt(0.5).
INSTANTIATE_TEST_SUITE_P(
    Effects, SlideAlongTest,
    ::testing::Values(SlideCase{"BounceOut", Effect::BOUNCE_OUT, 0.765625f},
                      SlideCase{"ElasticOut", Effect::ELASTIC_OUT,
                                engine::Interpolation::ElasticOut(0.5f)},
                      SlideCase{"Linear", Effect::LINEAR, 0.5f},
                      SlideCase{"CircularOut", Effect::CIRCULAR_OUT, std::sqrt(0.75f)},
                      // Named circular, eased by the sine curve.
                      SlideCase{"CircularIn", Effect::CIRCULAR_IN, 1.0f - std::sqrt(0.5f)},
                      SlideCase{"CircularInOut", Effect::CIRCULAR_IN_OUT, 0.5f, 0.05f},
                      // No curve: waits at the offset for the whole time.
                      SlideCase{"InverseCircularInOut", Effect::INVERSE_CIRCULAR_IN_OUT, 0.0f}),
    CaseName{});

TEST_F(SlideTest, AZeroDirectionNeverMovesTheElement) {
    // A vector of length zero can't be normalised: dividing by its length would give NaN. NaN
    // equals nothing, so the exact comparison at every tick would catch it.
    Make(Effect::BOUNCE_OUT, glm::vec3(0.0f), 1.0f, 0.0f);
    for (int tick = 0; tick < 70; ++tick) {
        ASSERT_EQ(position(), kHome) << "tick " << tick;
        world_.Tick();
    }
}

TEST_F(SlideTest, NoDurationJumpsHomeAtTheFirstTickAfterTheDelay) {
    Make(Effect::LINEAR, {3.0f, 4.0f, 0.0f}, 0.0f, 0.1f);
    // The delay of 0.1 s is six ticks, through which the element waits at the offset. Two more
    // ticks bring the jump, with no position in between.
    world_.Run(6);
    EXPECT_EQ(position(), kHome + kOffset);
    world_.Run(2);
    EXPECT_EQ(position(), kHome);
}

TEST_F(SlideTest, TheStartDelayIsSpentOnlyOnce) {
    auto& slide = Make(Effect::LINEAR, {3.0f, 4.0f, 0.0f}, 1.0f, 0.5f);
    // One tick short of the 30 of the delay, so the element hasn't moved yet.
    world_.Run(29);
    ExpectAt(kHome + kOffset);
    world_.Run(100);
    EXPECT_EQ(position(), kHome);
    // The slide counts the delay down in the field itself, so nothing is left of it for the next
    // showing.
    EXPECT_LE(slide.m_delayStart, 0.0f);

    object_->SetActive(false);
    object_->SetActive(true);
    // Half of the slide without a delay, at (5, 5, 0). Had the delay been spent again, the element
    // would still be at (8, 9, 0).
    world_.Run(30);
    ExpectAt(kHome + kOffset * 0.5f);
}

// The parameter is the number of ticks between showing and hiding.
class SlideInterruptedTest : public SlideTest, public ::testing::WithParamInterface<int> {};

// Hidden at once or halfway, the element goes home: the next showing slides from home plus the
// offset, not from wherever it was hidden, so it never drifts.
TEST_P(SlideInterruptedTest, HidingASlidingElementPutsItHome) {
    Make(Effect::BOUNCE_OUT, {3.0f, 4.0f, 0.0f}, 1.0f, 0.0f);
    world_.Run(GetParam());
    object_->SetActive(false);
    EXPECT_EQ(position(), kHome);

    object_->SetActive(true);
    // Taking the hidden position for home would add the offsets up: hidden at once at (8, 9, 0),
    // the element would next start from (14, 17, 0).
    ExpectAt(kHome + kOffset);
    world_.Run(61);
    EXPECT_EQ(position(), kHome);
}

INSTANTIATE_TEST_SUITE_P(ShownFor, SlideInterruptedTest, ::testing::Values(0, 1, 30));

// Leaves the screen and the insets as every other test expects them.
class SafeScreenTest : public ::testing::Test {
protected:
    // The screen's size and insets are static and outlast a test. The destructor also runs after a
    // failed assertion, and an empty override brings the normal insets back.
    ~SafeScreenTest() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::OverrideSafeAreaInsets(std::nullopt);
    }
    TickingWorld world_;
};

// The insets are in pixels, in the order left, top, right, bottom. Anchors are shares of the
// screen with y upwards, so the bottom inset sets anchorMin.y and the top one anchorMax.y.
struct NotchCase {
    std::string name;
    glm::ivec2 screen;
    engine::SafeAreaInsets insets;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
};

class SafeScreenFitTest : public SafeScreenTest, public ::testing::WithParamInterface<NotchCase> {};

TEST_P(SafeScreenFitTest, ThePanelsAnchorsCoverExactlyTheSafeArea) {
    const NotchCase& c = GetParam();
    // Size and insets come before the activation, as the panel is fitted then; no tick is run.
    engine::Screen::SetSize(c.screen.x, c.screen.y);
    engine::Screen::OverrideSafeAreaInsets(c.insets);
    auto& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& panel = engine::SceneObject::Create("Safe", &canvas);
    panel.SetActive(false);
    auto& layout = panel.AddComponent<engine::LayoutRect>();
    // Stretched over the whole canvas with no size of its own, the panel's rectangle depends on
    // the anchors alone.
    layout.anchorMin = glm::vec2(0.0f);
    layout.anchorMax = glm::vec2(1.0f);
    layout.sizeDelta = glm::vec2(0.0f);
    panel.AddComponent<inkguard::SafeScreen>();
    panel.SetActive(true);

    EXPECT_FLOAT_EQ(layout.anchorMin.x, c.anchorMin.x);
    EXPECT_FLOAT_EQ(layout.anchorMin.y, c.anchorMin.y);
    EXPECT_FLOAT_EQ(layout.anchorMax.x, c.anchorMax.x);
    EXPECT_FLOAT_EQ(layout.anchorMax.y, c.anchorMax.y);
    // Checks the outcome too: the panel drawn with these anchors has the size of the safe area in
    // pixels.
    const engine::UiRect onScreen = layout.ScreenRect();
    const engine::SafeArea area = engine::Screen::safeArea();
    EXPECT_NEAR(onScreen.size().x, area.size.x, 0.01f);
    EXPECT_NEAR(onScreen.size().y, area.size.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SafeScreenFitTest,
    ::testing::Values(
        NotchCase{"NoNotch", {1080, 1920}, {}, {0.0f, 0.0f}, {1.0f, 1.0f}},
        NotchCase{"TallPhoneNotch", {1080, 2400}, {0, 120, 0, 60}, {0.0f, 0.025f}, {1.0f, 0.95f}},
        NotchCase{
            "SideNotches", {2400, 1080}, {120, 0, 96, 48}, {0.05f, 48.0f / 1080.0f}, {0.96f, 1.0f}},
        NotchCase{
            "InsetsLargerThanTheScreen", {100, 200}, {500, 0, 0, 0}, {1.0f, 0.0f}, {1.0f, 1.0f}}),
    CaseName{});

// The anchor has y upwards, with 1 at the top, while topLeft counts y downwards from the top of
// the screen.
struct CornerCase {
    std::string name;
    engine::SafeAreaInsets insets;
    glm::vec2 anchor;
    // Where the button's top-left corner lands, in screen pixels from the top-left.
    glm::vec2 topLeft;
};

class SafeScreenCornerTest : public SafeScreenTest,
                             public ::testing::WithParamInterface<CornerCase> {};

// A button anchored to a corner of the screen keeps its offset from the corner of the free part.
TEST_P(SafeScreenCornerTest, AButtonAnchoredToACornerKeepsItsOffsetFromTheSafeCorner) {
    const CornerCase& c = GetParam();
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::OverrideSafeAreaInsets(c.insets);
    auto& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& button = engine::SceneObject::Create("Back", &canvas);
    button.SetActive(false);
    auto& layout = button.AddComponent<engine::LayoutRect>();
    layout.anchorMin = c.anchor;
    layout.anchorMax = c.anchor;
    // The pivot is the button's top-left corner, so the offset (40, -40) puts that corner 40 to
    // the right of the anchor and 40 below it.
    layout.pivot = glm::vec2(0.0f, 1.0f);
    layout.anchoredPosition = {40.0f, -40.0f};
    layout.sizeDelta = {140.0f, 140.0f};
    button.AddComponent<inkguard::SafeScreen>();
    button.SetActive(true);

    const engine::UiRect onScreen = layout.ScreenRect();
    EXPECT_NEAR(onScreen.min.x, c.topLeft.x, 0.01f);
    EXPECT_NEAR(onScreen.min.y, c.topLeft.y, 0.01f);
    // With both anchors at one point the button is only moved, never stretched, so it keeps its
    // size.
    EXPECT_NEAR(onScreen.size().x, 140.0f, 0.01f);
    EXPECT_NEAR(onScreen.size().y, 140.0f, 0.01f);
}

// With a notch of 120 at the top the corner lands at 120 + 40 = 160, and with 60 on the left at 60
// + 40 = 100. At the bottom the safe edge is 2400 - 60 = 2340, and the offset leads 40 further
// down to 2380.
INSTANTIATE_TEST_SUITE_P(
    Corners, SafeScreenCornerTest,
    ::testing::Values(CornerCase{"NoNotchTopLeft", {}, {0.0f, 1.0f}, {40.0f, 40.0f}},
                      CornerCase{"NotchTopLeft", {0, 120, 0, 60}, {0.0f, 1.0f}, {40.0f, 160.0f}},
                      CornerCase{
                          "NotchAndSideTopLeft", {60, 120, 0, 0}, {0.0f, 1.0f}, {100.0f, 160.0f}},
                      CornerCase{"NotchBottomLeft", {0, 120, 0, 60}, {0.0f, 0.0f}, {40.0f, 2380.0f}}),
    CaseName{});

struct CanvasCase {
    std::string name;
    glm::vec2 canvas;
};

class SafeScreenNoCanvasTest : public ::testing::TestWithParam<CanvasCase> {};

// A minimised window has nothing to fit to: no anchors, never NaN ones.
TEST_P(SafeScreenNoCanvasTest, ACanvasWithoutAreaGivesNoAnchors) {
    // The area is a proper one, so the missing anchors can only be due to the canvas.
    engine::SafeArea area;
    area.size = {1080.0f, 1920.0f};
    EXPECT_FALSE(inkguard::SafeScreen::AnchorsFor(GetParam().canvas, area));
}

// Either side being zero is enough. NaN has its own case because every ordered comparison with it
// is false, so a plain check for zero or less would let it through.
INSTANTIATE_TEST_SUITE_P(Canvases, SafeScreenNoCanvasTest,
                         ::testing::Values(CanvasCase{"NoWidth", {0.0f, 1920.0f}},
                                           CanvasCase{"NoHeight", {1080.0f, 0.0f}},
                                           CanvasCase{"Nothing", {0.0f, 0.0f}},
                                           CanvasCase{"NotANumber", {std::nanf(""), 10.0f}}),
                         CaseName{});

}  // namespace
