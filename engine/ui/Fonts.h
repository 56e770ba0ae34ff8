#pragma once

#include <SDL_ttf.h>

namespace engine {

// The game's two faces, DejaVu Sans and DejaVu Sans Bold, read from Fonts/ under the assets
// folder (Resources::Root()). SDL_ttf starts on first use. Main thread only.
namespace Fonts {

// The face at `pixelSize` (em height in pixels), opened on first use and kept; null when the
// file is missing or unreadable, which is logged once per file and assets folder.
TTF_Font* Get(int pixelSize, bool bold);
// Height of a line at that size in pixels; an estimate when the font is missing.
int LineHeight(int pixelSize, bool bold);
// Closes every open face.
void CloseAll();

}  // namespace Fonts

}  // namespace engine
