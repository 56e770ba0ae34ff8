#pragma once

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;

// Draws the world as the main camera sees it: clears to the camera's background, then every
// active, enabled Renderer of the loaded scenes in order of layer, z (far first) and creation.
// Without a main camera the frame is only cleared.
class WorldRenderer {
public:
    void Draw(RenderBackend& backend);
    // Renderers drawn by the last Draw.
    int drawnCount() const { return drawn_; }

private:
    Mesh mesh_;
    int drawn_ = 0;
};

}  // namespace engine
