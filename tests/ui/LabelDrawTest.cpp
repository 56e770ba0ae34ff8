// Text drawn through the software renderer, and the texture cache behind it.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextCache.h"
#include "support/TempFolder.h"
#include "ui/UiFixture.h"

namespace {

using engine::TextCache;
using engine::UiRect;

// A 540 × 960 off-screen picture (half the reference) with one dark label across the top
// 400 canvas units, on white.
class LabelDrawTest : public ui_testing::UiTest {
protected:
    // The screen size is set to that of the off-screen picture, so one canvas unit is half a
    // pixel. The label's lower edge at canvas height 1520 is then (1920 - 1520) / 2 = 200 pixels
    // from the top.
    LabelDrawTest() : backend_(engine::SdlRenderBackend::OffScreen({540, 960})) {
        engine::Screen::SetSize(540, 960);
        engine::SceneObject& canvas = MakeCanvas();
        auto& object = engine::SceneObject::Create("Title", &canvas);
        Pin(object, {0, 1520}, {1080, 1920});
        label_ = &object.AddComponent<engine::Label>();
        label_->text = "Inkguard";
        label_->fontSize = 96;
        label_->bold = true;
        label_->color = {0, 0, 0, 1};
    }
    // A destructor's body runs before the members are destroyed, so the cached textures are
    // released while the backend that drew them still exists.
    ~LabelDrawTest() override { engine::ReleaseUiTextures(); }

    // Draws one whole frame and returns its number of draw calls. Clearing to white first keeps
    // the text of an earlier frame out of the pixel counts.
    int Frame() {
        backend_->Clear({1, 1, 1, 1});
        engine::DrawUi(*backend_);
        backend_->Present();
        return backend_->DrawCalls();
    }

    // Pixels of the last frame darker than mid-grey inside `region` (screen pixels).
    int DarkPixels(const UiRect& region) {
        const auto file = folder_.path() / "frame.png";
        EXPECT_EQ(backend_->SavePng(file), "");
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        // In RGBA32 the red byte comes first on machines of either byte order, so `row[4 * x]`
        // below is red whatever format the PNG was loaded in. Red alone is enough to tell black
        // text from white paper.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        int dark = 0;
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are stepped by pitch, not by width times four, because a surface may pad its
            // rows.
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                const glm::vec2 p(static_cast<float>(x), static_cast<float>(y));
                dark += region.Contains(p) && row[4 * x] < 128 ? 1 : 0;
            }
        }
        SDL_FreeSurface(rgba);
        return dark;
    }

    testing_support::TempFolder folder_;
    std::unique_ptr<engine::SdlRenderBackend> backend_;
    engine::Label* label_ = nullptr;
};

TEST_F(LabelDrawTest, ALabelDrawsItsTextAsOneQuadAndTheSecondFrameHitsTheCache) {
    ASSERT_NE(backend_, nullptr);
    // The cache is shared by the whole process and its counters may already hold earlier work, so
    // the test compares differences instead of totals.
    const TextCache::Stats before = TextCache::Get().stats();
    EXPECT_EQ(Frame(), 1);
    EXPECT_GT(DarkPixels({{0, 0}, {540, 200}}), 500);
    // The label ends at pixel row 200, so a dark pixel further down would mean text drawn outside
    // its rectangle.
    EXPECT_EQ(DarkPixels({{0, 200}, {540, 960}}), 0);

    EXPECT_EQ(Frame(), 1);
    const TextCache::Stats after = TextCache::Get().stats();
    EXPECT_EQ(after.misses - before.misses, 1u);
    EXPECT_EQ(after.hits - before.hits, 1u);
}

// Misses add up over the steps: the new colour makes one texture (+1). The shadow makes one more
// while the text itself is still cached (+2), and it costs a second draw call. A new string then
// needs both a text and a shadow texture (+4).
TEST_F(LabelDrawTest, ANewColourTextOrShadowRendersATextureOfItsOwnOnce) {
    ASSERT_NE(backend_, nullptr);
    Frame();
    const std::size_t misses = TextCache::Get().stats().misses;
    label_->color = {0.9f, 0.3f, 0.4f, 1};
    Frame();
    EXPECT_EQ(TextCache::Get().stats().misses, misses + 1);
    label_->shadowColor = {0.17f, 0.14f, 0.13f, 1};
    EXPECT_EQ(Frame(), 2);
    EXPECT_EQ(Frame(), 2);
    EXPECT_EQ(TextCache::Get().stats().misses, misses + 2);
    label_->text = "Stage 7";
    Frame();
    EXPECT_EQ(TextCache::Get().stats().misses, misses + 4);
}

TEST_F(LabelDrawTest, TexturesUnusedForAWhileAreDropped) {
    ASSERT_NE(backend_, nullptr);
    Frame();
    EXPECT_EQ(TextCache::Get().stats().entries, 1u);
    label_->sceneObject().SetActive(false);
    // The `<=` gives kKeepFrames + 1 frames without the label, one more than the cache keeps an
    // unused texture. The frames must really be drawn, since the age is counted in frames.
    for (std::uint64_t i = 0; i <= TextCache::kKeepFrames; ++i) {
        Frame();
    }
    EXPECT_EQ(TextCache::Get().stats().entries, 0u);
}

TEST_F(LabelDrawTest, AMissingFontLogsOneErrorAndDrawsNothing) {
    ASSERT_NE(backend_, nullptr);
    // The resource root now points at the empty temporary folder, so the bold font cannot be
    // found. This has to come before the first Frame, or the text would already be in the cache.
    engine::Resources::Reset(folder_.path());
    engine::LogCapture log;
    EXPECT_EQ(Frame(), 0);
    // The second frame fails in the same way but must not log again, or a missing font would fill
    // the log at the frame rate.
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("DejaVuSans-Bold.ttf", engine::LogLevel::Error));
}

}  // namespace
