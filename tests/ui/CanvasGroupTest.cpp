// Group alpha on a drawn frame: a whole panel, its text included, fades as one.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextCache.h"
#include "support/TempFolder.h"
#include "ui/UiFixture.h"

namespace {

using engine::CanvasGroup;
using engine::SceneObject;
using engine_test::PrintTo;

// What one pixel of a frame holds.
struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
};

// On white, 540 × 960 (half the reference): a panel whose left half is a black box and whose
// right half is a black label, with an optional outer group around the panel's group.
class CanvasGroupTest : public ui_testing::UiTest {
protected:
    CanvasGroupTest() : backend_(engine::SdlRenderBackend::OffScreen({540, 960})) {
        engine::Screen::SetSize(540, 960);
        SceneObject& canvas = MakeCanvas();
        outer_ = &SceneObject::Create("Screen", &canvas);
        outerGroup_ = &outer_->AddComponent<CanvasGroup>();
        SceneObject& panel = SceneObject::Create("Panel", outer_);
        group_ = &panel.AddComponent<CanvasGroup>();
        Box(panel, "Box", {0, 0}, {540, 1920}).GetComponent<engine::Image>()->color = {0, 0, 0, 1};
        SceneObject& title = SceneObject::Create("Title", &panel);
        Pin(title, {540, 760}, {1080, 1160});
        label_ = &title.AddComponent<engine::Label>();
        label_->text = "IN";
        label_->fontSize = 300;
        label_->bold = true;
        label_->color = {0, 0, 0, 1};
    }

    int Frame() {
        backend_->Clear({1, 1, 1, 1});
        engine::DrawUi(*backend_);
        backend_->Present();
        return backend_->DrawCalls();
    }

    // Draws a frame and reads back the box's centre and the darkest pixel of the label.
    struct Seen {
        Pixel box;
        Pixel darkestText;
        int drawCalls = 0;
    };
    Seen Look() {
        Seen seen;
        seen.drawCalls = Frame();
        const auto file = folder_.path() / "frame.png";
        EXPECT_EQ(backend_->SavePng(file), "");
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const auto at = [rgba](int x, int y) {
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + 4 * x;
            return Pixel{p[0], p[1], p[2]};
        };
        seen.box = at(135, 480);
        seen.darkestText = {255, 255, 255};
        // The label's rectangle: canvas (540..1080, 760..1160) at half scale, y down.
        for (int y = 960 - 580; y < 960 - 380; ++y) {
            for (int x = 270; x < 540; ++x) {
                if (at(x, y).r < seen.darkestText.r) {
                    seen.darkestText = at(x, y);
                }
            }
        }
        SDL_FreeSurface(rgba);
        return seen;
    }

    testing_support::TempFolder folder_;
    std::unique_ptr<engine::SdlRenderBackend> backend_;
    SceneObject* outer_ = nullptr;
    CanvasGroup* outerGroup_ = nullptr;
    CanvasGroup* group_ = nullptr;
    engine::Label* label_ = nullptr;
};

struct Case {
    const char* name;
    float alpha;
    float outerAlpha;
    bool groupEnabled;
    // Black drawn at this alpha on white: 255 × (1 − alpha).
    int expected;
};

class GroupAlpha : public CanvasGroupTest, public ::testing::WithParamInterface<Case> {};

TEST_P(GroupAlpha, MultipliesTheBoxAndTheTextAlike) {
    ASSERT_NE(backend_, nullptr);
    group_->alpha = GetParam().alpha;
    group_->SetEnabled(GetParam().groupEnabled);
    outerGroup_->alpha = GetParam().outerAlpha;
    const Seen seen = Look();
    // The software renderer rounds each blend to a byte.
    EXPECT_NEAR(seen.box.r, GetParam().expected, 2);
    EXPECT_NEAR(seen.box.b, GetParam().expected, 2);
    EXPECT_NEAR(seen.darkestText.r, GetParam().expected, 3);
}

const Case kCases[] = {
    {"Opaque", 1.0f, 1.0f, true, 0},
    {"Half", 0.5f, 1.0f, true, 128},
    {"AQuarter", 0.25f, 1.0f, true, 191},
    {"HalfInsideHalf", 0.5f, 0.5f, true, 191},
    {"Transparent", 0.0f, 1.0f, true, 255},
    {"OuterTransparent", 1.0f, 0.0f, true, 255},
    {"DisabledGroupCountsForNothing", 0.0f, 1.0f, false, 0},
    {"AboveOneIsOne", 3.0f, 1.0f, true, 0},
    {"BelowZeroIsZero", -1.0f, 1.0f, true, 255},
    {"NotANumberIsZero", std::nanf(""), 1.0f, true, 255},
};

INSTANTIATE_TEST_SUITE_P(CanvasGroup, GroupAlpha, ::testing::ValuesIn(kCases),
                         engine_test::CaseName{});

TEST_F(CanvasGroupTest, AFadingPanelRendersItsTextOnceAndAFadedOneDrawsNothing) {
    ASSERT_NE(backend_, nullptr);
    Look();
    const std::size_t misses = engine::TextCache::Get().stats().misses;
    for (float alpha = 0.9f; alpha > 0.05f; alpha -= 0.1f) {
        group_->alpha = alpha;
        EXPECT_EQ(Frame(), 2) << "at alpha " << alpha;
    }
    EXPECT_EQ(engine::TextCache::Get().stats().misses, misses);
    group_->alpha = 0.0f;
    EXPECT_EQ(Frame(), 0);
}

TEST_F(CanvasGroupTest, AGroupThatLetsPressesThroughHidesItsTargetsFromHits) {
    SceneObject& below = Box(*outer_, "Below", {0, 0}, {1080, 1920});
    below.SetAsLastSibling();
    SceneObject& panel = group_->sceneObject();
    panel.SetAsLastSibling();
    const glm::vec2 onBox = OnScreen({270, 960});
    EXPECT_EQ(engine::UiObjectAt(onBox), panel.Find("Box"));
    // Faded out but still in the way: an invisible panel takes presses unless told otherwise.
    group_->alpha = 0.0f;
    EXPECT_EQ(engine::UiObjectAt(onBox), panel.Find("Box"));
    group_->blocksRaycasts = false;
    EXPECT_EQ(engine::UiObjectAt(onBox), &below);
}

}  // namespace
