/*
 * Lays rows of screenshots out as tiles, draws them with an off-screen renderer and saves the
 * result as one PNG. DrawSheet works in two passes: the first only measures, because the canvas
 * size must be known before the renderer is created, and the second draws at the row tops the
 * first one recorded. Both passes take tile heights from TileHeight, so they must keep agreeing on
 * it and on the spacing constants. A picture that cannot be loaded or uploaded becomes a grey box
 * and the sheet goes on, while a missing renderer or a failed save throws.
 */
#include "probe/SheetPicture.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"
#include "probe/PictureDrawing.h"
#include "probe/ProbeError.h"

namespace inkguard {

namespace {

// Sheet pixels, not scaled with the tile width. A row takes its heading, its tallest tile, the
// caption strip and one gap: with 640-pixel tiles that is 44 + 640 + 36 + 16 = 736.
constexpr int kMargin = 24;
constexpr int kGap = 16;
constexpr int kTitleHeight = 56;
constexpr int kHeadingHeight = 44;
constexpr int kCaptionHeight = 36;

// Averages every source pixel that falls on a tile pixel, so thin lines and small text stay
// visible instead of vanishing between samples.
std::vector<std::uint8_t> Shrink(const engine::PixelTexture& source, glm::ivec2 size) {
    const glm::ivec2 from = source.size();
    const auto pixels = source.pixels();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size.x) * size.y * 4);
    for (int y = 0; y < size.y; ++y) {
        // Source rows y0 up to but not including y1 fall on this tile row: shrinking 1920 rows to
        // 640, row 1 averages rows 3 to 5. The max keeps at least one row when the tile is larger
        // than the source, where both divisions can give the same number; columns work the same
        // way.
        const int y0 = y * from.y / size.y;
        const int y1 = std::max(y0 + 1, (y + 1) * from.y / size.y);
        for (int x = 0; x < size.x; ++x) {
            const int x0 = x * from.x / size.x;
            const int x1 = std::max(x0 + 1, (x + 1) * from.x / size.x);
            // Each channel is summed on its own, alpha included. 32 bits hold 255 times about 16.8
            // million source pixels per tile pixel.
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::size_t at = (static_cast<std::size_t>(sy) * from.x + sx) * 4;
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += pixels[at + c];
                    }
                }
            }
            // At least 1, since both ranges hold at least one pixel, so the division below cannot
            // be by zero. It rounds down.
            const auto count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
            const std::size_t to = (static_cast<std::size_t>(y) * size.x + x) * 4;
            for (int c = 0; c < 4; ++c) {
                out[to + c] = static_cast<std::uint8_t>(sum[c] / count);
            }
        }
    }
    return out;
}

// The parts of the tile a notch or a rounded corner covers, darkened, with the safe edge drawn.
void ShadeInsets(engine::Mesh& mesh, const SheetTile& tile, const engine::PixelRect& at) {
    // Insets are in pixels of the original screen, so they shrink with the tile: a 1080-wide
    // screen on a 360-wide tile gives 1/3, and a top inset of 90 covers 30 tile pixels. The
    // width's scale also serves for heights because TileHeight keeps the screen's shape.
    const float scale = static_cast<float>(at.w) / static_cast<float>(tile.screen.x);
    const auto x = static_cast<float>(at.x);
    const auto y = static_cast<float>(at.y);
    const auto w = static_cast<float>(at.w);
    const auto h = static_cast<float>(at.h);
    const float top = static_cast<float>(tile.insets.top) * scale;
    const float bottom = static_cast<float>(tile.insets.bottom) * scale;
    const float left = static_cast<float>(tile.insets.left) * scale;
    const float right = static_cast<float>(tile.insets.right) * scale;
    const engine::Color shade = Hex("#000000").WithAlpha(0.35f);
    const engine::Color edge = Hex("#E84A5F");
    if (top > 0) {
        FillRect(mesh, x, y, w, top, shade);
        // A near-black block over the middle 30% of the width and the upper 60% of the inset. It
        // is drawn for every top inset, whatever the real cutout looks like.
        FillRect(mesh, x + w * 0.35f, y, w * 0.3f, top * 0.6f, Hex("#101010"));
        FillRect(mesh, x, y + top - 1, w, 1, edge);
    }
    if (bottom > 0) {
        FillRect(mesh, x, y + h - bottom, w, bottom, shade);
        FillRect(mesh, x, y + h - bottom, w, 1, edge);
    }
    if (left > 0) {
        FillRect(mesh, x, y, left, h, shade);
    }
    if (right > 0) {
        FillRect(mesh, x + w - right, y, right, h, shade);
    }
}

// Keeps the screen's shape: 360 wide for a 1080x1920 screen gives 640. The inner max avoids
// dividing by a zero width, the outer one keeps very flat screens at least one pixel high.
int TileHeight(const SheetTile& tile, int tileWidth) {
    return std::max(1, tileWidth * tile.screen.y / std::max(1, tile.screen.x));
}

}  // namespace

// The filesystem queries take an error code, so a path that cannot be inspected counts as "not a
// folder" instead of throwing a filesystem error. An existing ordinary file passes, and so does a
// bare file name, whose parent path is empty.
void CheckWritable(const std::filesystem::path& file, const std::string& what) {
    std::error_code error;
    if (file.empty()) {
        throw ProbeError("the " + what + " needs a file name");
    }
    if (std::filesystem::is_directory(file, error)) {
        throw ProbeError("cannot write the " + what + " " + Excerpt(file.string()) +
                         ": it is a folder");
    }
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        throw ProbeError("cannot write the " + what + " " + Excerpt(file.string()) +
                         ": no folder " + Excerpt(folder.string()));
    }
}

SheetPicture DrawSheet(const std::vector<SheetRow>& rows, int tileWidth, const std::string& title,
                       const std::filesystem::path& assetsRoot, const std::filesystem::path& file) {
    SheetPicture sheet;
    int width = 0;
    int height = kMargin + kTitleHeight;
    std::vector<int> rowTops;
    for (const SheetRow& row : rows) {
        const int count = static_cast<int>(row.tiles.size());
        // Gaps lie only between tiles: three tiles of 360 need 1080 + 2 * 16 = 1112. The max stops
        // an empty row from counting a negative gap.
        width = std::max(width, count * tileWidth + std::max(0, count - 1) * kGap);
        int tallest = 0;
        for (const SheetTile& tile : row.tiles) {
            tallest = std::max(tallest, TileHeight(tile, tileWidth));
        }
        rowTops.push_back(height);
        height += kHeadingHeight + tallest + kCaptionHeight + kGap;
    }
    // At least 480 pixels between the margins, even with no rows or only narrow ones.
    sheet.size = {std::max(width, 480) + 2 * kMargin, height + kMargin};

    // The text below uses fonts from this root, so it has to be set before the first DrawText.
    engine::Resources::Reset(assetsRoot);
    auto backend = engine::SdlRenderBackend::OffScreen(sheet.size);
    if (!backend) {
        throw ProbeError("no off-screen renderer for the " + title);
    }
    backend->Clear(Hex("#FFF8EC"));
    DrawText(*backend, title, 28, true, {kMargin, kMargin}, 0);
    // Collects the inset shading of all tiles and is drawn once after the loops, so that it lies
    // over the pictures.
    engine::Mesh overlay;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        DrawText(*backend, rows[r].heading, 22, true, {kMargin, static_cast<float>(rowTops[r])}, 0);
        int x = kMargin;
        for (const SheetTile& tile : rows[r].tiles) {
            PlacedTile placed;
            placed.label = tile.label;
            placed.picture = {x, rowTops[r] + kHeadingHeight, tileWidth,
                              TileHeight(tile, tileWidth)};
            placed.caption = {x, placed.picture.y + placed.picture.h, tileWidth, kCaptionHeight};
            // A tile without a path skips the loader and gets an empty result, which has no
            // texture and so takes the "missing" branch below.
            const engine::ImageLoad image =
                tile.picture.empty() ? engine::ImageLoad{} : engine::LoadImageFile(tile.picture);
            const glm::ivec2 size{placed.picture.w, placed.picture.h};
            std::unique_ptr<engine::Texture> texture =
                image.texture ? backend->CreateStreamingTexture(size) : nullptr;
            const std::vector<std::uint8_t> pixels =
                texture ? Shrink(*image.texture, size) : std::vector<std::uint8_t>{};
            // The order matters: UpdateTexture runs only when there is a texture to fill. A
            // refused upload also counts as missing. The row pitch of size.x * 4 matches the
            // tightly packed four-byte pixels Shrink returns.
            placed.missing =
                !texture || !backend->UpdateTexture(*texture, pixels.data(), size.x * 4);
            const auto at = glm::vec2(placed.picture.x, placed.picture.y);
            if (placed.missing) {
                engine::Mesh box;
                FillRect(box, at.x, at.y, size.x, size.y, Hex("#7A8899"));
                // Inset by 3 pixels on each side, which leaves the darker rectangle beneath
                // showing as a border.
                FillRect(box, at.x + 3, at.y + 3, size.x - 6, size.y - 6, Hex("#D9D4CC"));
                backend->Draw(box);
                DrawText(*backend, "missing", 30, true,
                         {at.x + size.x / 2.0f, at.y + size.y / 2.0f - 40}, 0.5f);
                // A reason given by the caller wins over the loader's error text.
                const std::string reason =
                    tile.missingReason.empty() ? image.error : tile.missingReason;
                DrawText(*backend, reason, 15, false,
                         {at.x + size.x / 2.0f, at.y + size.y / 2.0f + 4}, 0.5f, size.x - 20);
            } else {
                DrawPicture(*backend, *texture, at);
                ShadeInsets(overlay, tile, placed.picture);
            }
            DrawText(*backend, placed.missing ? tile.label + " (missing)" : tile.label, 18, false,
                     {at.x + size.x / 2.0f, static_cast<float>(placed.caption.y + 7)}, 0.5f,
                     tileWidth);
            // Tiles are recorded row by row, left to right, in one flat list. Missing ones are
            // included, so the list lines up with the input tiles.
            sheet.tiles.push_back(placed);
            x += tileWidth + kGap;
        }
    }
    backend->Draw(overlay);
    backend->Present();
    // The error is kept until the UI textures are released, so a failed save does not leave them
    // behind. The backend is still alive at that point.
    const std::string error = backend->SavePng(file);
    engine::ReleaseUiTextures();
    if (!error.empty()) {
        throw ProbeError("cannot write the " + title + " " + Excerpt(file.string()) + ": " + error);
    }
    return sheet;
}

}  // namespace inkguard
