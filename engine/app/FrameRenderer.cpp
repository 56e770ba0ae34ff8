/*
 * Draws the world, then the UI over it; Render also presents, Draw leaves that to its caller.
 */
#include "engine/app/FrameRenderer.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void FrameRenderer::Render(RenderBackend& backend) {
    Draw(backend);
    backend.Present();
}

void FrameRenderer::Draw(RenderBackend& backend) {
    world_.Draw(backend);
    DrawUi(backend);
}

}  // namespace engine
