#include "engine/app/FrameRenderer.h"

namespace engine {

void FrameRenderer::Render(RenderBackend& backend) {
    world_.Draw(backend);
    backend.Present();
}

}  // namespace engine
