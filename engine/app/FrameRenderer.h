#pragma once

#include "engine/render/RenderBackend.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

// Draws one displayed frame of the current World: the world through the main camera, then
// the UI canvases on top. Windowed runs call it once per displayed frame; headless runs for a
// screenshot.
class FrameRenderer {
public:
    void Render(RenderBackend& backend);

private:
    WorldRenderer world_;
};

}  // namespace engine
