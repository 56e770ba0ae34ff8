// UI text drawing: 50 labels a frame through the software renderer, off-screen at 540 × 960,
// with the text textures kept from frame to frame and rendered afresh every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiSystem.h"

namespace {

// Times a screen of text labels drawn through an off-screen renderer. Both benchmarks build the
// same screen and time one clear, draw and present per iteration; they differ only in whether the
// shared text cache is emptied before each frame. The screen sets up process-wide state, namely
// the assets root, the screen size and the text textures, and its destructor releases the textures
// and sets the size to 1080 by 1920.
constexpr int kLabels = 50;

// The build's assets sit beside the game, one folder above the benchmark.
std::filesystem::path FindAssets() {
    const std::filesystem::path beside = engine::DefaultAssetsFolder();
    // Goes up two levels: a default of build/bench/assets gives build/assets. This path is
    // returned without a check when the default has no Fonts folder.
    const std::filesystem::path above = beside.parent_path().parent_path() / "assets";
    return std::filesystem::exists(beside / "Fonts") ? beside : above;
}

// A canvas with a column of labels of the sizes the style guide uses.
class LabelScreen {
public:
    LabelScreen() : scope_(world_), backend_(engine::SdlRenderBackend::OffScreen({540, 960})) {
        engine::Resources::Reset(FindAssets());
        engine::Screen::SetSize(540, 960);
        auto& canvas = engine::SceneObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        const float sizes[] = {96, 72, 48, 36};
        for (int i = 0; i < kLabels; ++i) {
            auto& object = engine::SceneObject::Create("Label " + std::to_string(i), &canvas);
            auto& layout = object.AddComponent<engine::LayoutRect>();
            layout.anchorMin = layout.anchorMax = {0.5f, 1.0f};
            // Rows are 37 units apart and 36 high, so they never overlap: label 0 sits at -20,
            // label 49 at -1833.
            layout.anchoredPosition = {0.0f, -20.0f - 37.0f * static_cast<float>(i)};
            layout.sizeDelta = {1000.0f, 36.0f};
            auto& label = object.AddComponent<engine::Label>();
            label.text = "Stage " + std::to_string(i + 1) + ": shield the hero";
            // Size repeats every four labels and bold every two, so 96 and 48 are always bold, 72
            // and 36 never.
            label.fontSize = sizes[i % 4];
            label.bold = i % 2 == 0;
            label.shadowColor = {0.17f, 0.14f, 0.13f, 1.0f};
        }
    }
    ~LabelScreen() {
        // Runs before the members are destroyed, so the renderer still exists while the textures
        // are released.
        engine::ReleaseUiTextures();
        engine::Screen::SetSize(1080, 1920);
    }

    // Frame dereferences the backend unchecked, so callers must test this first.
    bool ready() const { return backend_ != nullptr; }
    int Frame() {
        backend_->Clear({0.66f, 0.87f, 0.94f, 1.0f});
        engine::DrawUi(*backend_);
        backend_->Present();
        return backend_->DrawCalls();
    }

private:
    // Declared before scope_, which is built from it and must be destroyed first.
    engine::World world_;
    engine::World::Scope scope_;
    std::unique_ptr<engine::SdlRenderBackend> backend_;
};

void Report(benchmark::State& state, int drawCalls) {
    state.counters["labels"] = kLabels;
    state.counters["drawCalls"] = drawCalls;
    state.SetItemsProcessed(state.iterations() * kLabels);
}

void BM_LabelFrameCached(benchmark::State& state) {
    LabelScreen screen;
    if (!screen.ready()) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    // An untimed frame renders the text textures, so the loop measures only their reuse.
    int calls = screen.Frame();
    for (auto _ : state) {
        calls = screen.Frame();
    }
    Report(state, calls);
}
BENCHMARK(BM_LabelFrameCached)->Unit(benchmark::kMicrosecond);

void BM_LabelFrameUncached(benchmark::State& state) {
    LabelScreen screen;
    if (!screen.ready()) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    int calls = 0;
    for (auto _ : state) {
        // Inside the timed loop, so the cost of clearing counts too.
        engine::TextCache::Get().Clear();
        calls = screen.Frame();
    }
    Report(state, calls);
}
BENCHMARK(BM_LabelFrameUncached)->Unit(benchmark::kMicrosecond);

}  // namespace
