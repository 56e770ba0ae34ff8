#include "engine/app/FrameRenderer.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void FrameRenderer::Render(RenderBackend& backend) {
    world_.Draw(backend);
    DrawUi(backend);
    backend.Present();
}

}  // namespace engine
