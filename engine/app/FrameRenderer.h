#pragma once

#include "engine/render/RenderBackend.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

// Draws one displayed frame of the current World: the world through the main camera, then
// the UI canvases on top. Windowed runs call it once per displayed frame; headless runs for a
// screenshot.
class FrameRenderer {
public:
    // Draws the frame and shows it.
    void Render(RenderBackend& backend);
    // Draws the frame without showing it, so more can go on top before Present.
    void Draw(RenderBackend& backend);

private:
    WorldRenderer world_;
};

}  // namespace engine
