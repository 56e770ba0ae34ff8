#pragma once

namespace engine {

// Size of the game's screen in pixels: the window's drawable size, or the size a headless run
// pretends to have (1080 × 1920 unless told otherwise).
namespace Screen {
int width();
int height();
void SetSize(int width, int height);
}  // namespace Screen

}  // namespace engine
