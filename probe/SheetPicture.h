#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/SafeArea.h"
#include "engine/render/RenderBackend.h"

namespace inkguard {

// One tile of a review sheet: a screenshot shrunk to the tile, or a grey "missing" box when
// there is no picture, with its label under it.
struct SheetTile {
    std::string label;
    // The full-size screenshot; empty or unreadable makes the tile a "missing" one.
    std::filesystem::path picture;
    // Set for a tile without a picture: why (the label then says "missing").
    std::string missingReason;
    // The insets of the screen the picture was taken on, shaded on the tile so what sits
    // under a notch shows.
    engine::SafeAreaInsets insets;
    // The screen the picture was taken on, in pixels.
    glm::ivec2 screen{1080, 1920};
};

// A row of tiles under a heading.
struct SheetRow {
    std::string heading;
    std::vector<SheetTile> tiles;
};

// Where each tile went, for whoever checks the sheet.
struct PlacedTile {
    std::string label;
    bool missing = false;
    // The shrunk screenshot (or the missing box), and the label's strip under it.
    engine::PixelRect picture;
    engine::PixelRect caption;
};

struct SheetPicture {
    glm::ivec2 size{0};
    std::vector<PlacedTile> tiles;
};

// Lays the rows out top to bottom, each tile `tileWidth` pixels wide and as high as its screen's
// shape asks, and writes them as one PNG, drawn by the game's software renderer with the fonts
// of `assetsRoot`. Returns the layout; throws ProbeError when the sheet cannot be drawn or
// written.
SheetPicture DrawSheet(const std::vector<SheetRow>& rows, int tileWidth, const std::string& title,
                       const std::filesystem::path& assetsRoot, const std::filesystem::path& file);

// Throws ProbeError, naming `what`, when `file` cannot be a PNG written later: a folder, or in
// a folder that does not exist. Run before the long work, so a bad path costs nothing.
void CheckWritable(const std::filesystem::path& file, const std::string& what);

}  // namespace inkguard
