/*
 * Draws the win shares as a bar chart on an off-screen renderer and saves it as a PNG. Grid lines
 * and bars are gathered in one mesh and drawn first, then the texts go on top. Grid, bars and
 * labels work out their places from the same margins and slot width, so a change to one must be
 * carried to the others.
 */
#include <cstdio>
#include <string>

#include "engine/render/SdlRenderBackend.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"
#include "probe/Difficulty.h"
#include "probe/PictureDrawing.h"

namespace inkguard {

namespace {

constexpr glm::ivec2 kSize{960, 400};
// The margins hold the percent labels on the left, the title above and the level numbers below.
// They leave a plot of 870 x 294 pixels.
constexpr int kLeft = 70;
constexpr int kRight = 20;
constexpr int kTop = 56;
constexpr int kBottom = 50;

}  // namespace

std::string DrawDifficultyPlot(const std::vector<LevelDifficulty>& levels, int strokesPerLevel,
                               const std::filesystem::path& assetsRoot,
                               const std::filesystem::path& file) {
    // Has to come before any text is drawn, as the fonts are loaded from this folder.
    engine::Resources::Reset(assetsRoot);
    auto backend = engine::SdlRenderBackend::OffScreen(kSize);
    if (!backend) {
        return "no off-screen renderer";
    }
    backend->Clear(Hex("#FFF8EC"));
    const float plotW = static_cast<float>(kSize.x - kLeft - kRight);
    const float plotH = static_cast<float>(kSize.y - kTop - kBottom);
    engine::Mesh mesh;
    for (int percent = 0; percent <= 100; percent += 25) {
        // y grows downwards, so 100 % lies at kTop and 50 % at 56 + 147 = 203.
        const float y = kTop + plotH * (1.0f - static_cast<float>(percent) / 100.0f);
        FillRect(mesh, kLeft, y, plotW, percent == 0 ? 2.0f : 1.0f,
                 Hex(percent == 0 ? "#2B2320" : "#D9CDBB"));
    }
    // Fifty levels give slots of 17.4 pixels. The bar takes the middle 70 % of its slot, which
    // leaves gaps between neighbours.
    const float slot = levels.empty() ? plotW : plotW / static_cast<float>(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const float share = static_cast<float>(levels[i].Share());
        const float h = plotH * share;
        const engine::Color bar = engine::Lerp(Hex("#E84A5F"), Hex("#6CC04A"), share);
        FillRect(mesh, kLeft + slot * static_cast<float>(i) + slot * 0.15f, kTop + plotH - h,
                 slot * 0.7f, h, bar);
    }
    backend->Draw(mesh);
    char title[120];
    std::snprintf(title, sizeof title, "Careless strokes that win, %d per level", strokesPerLevel);
    DrawText(*backend, title, 24, true, {static_cast<float>(kSize.x) / 2.0f, 14.0f}, 0.5f);
    for (int percent = 0; percent <= 100; percent += 25) {
        const float y = kTop + plotH * (1.0f - static_cast<float>(percent) / 100.0f);
        DrawText(*backend, std::to_string(percent) + " %", 16, false, {kLeft - 8.0f, y - 10}, 1.0f);
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int level = levels[i].level;
        // Up to 15 levels are all numbered; beyond that only level 1 and the multiples of 5, so
        // the numbers do not run into each other.
        if (level == 1 || level % 5 == 0 || levels.size() <= 15) {
            DrawText(*backend, std::to_string(level), 16, false,
                     {kLeft + slot * (static_cast<float>(i) + 0.5f), kTop + plotH + 6}, 0.5f);
        }
    }
    DrawText(*backend, "level", 16, true, {kLeft + plotW / 2.0f, kSize.y - 22.0f}, 0.5f);
    backend->Present();
    const std::string error = backend->SavePng(file);
    // Done while `backend` still exists, since it is destroyed on return.
    engine::ReleaseUiTextures();
    return error;
}

}  // namespace inkguard
