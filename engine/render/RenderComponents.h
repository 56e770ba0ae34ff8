#pragma once

namespace engine {

// Describes the camera and the world renderers in the component registry.
void RegisterRenderComponents();

}  // namespace engine
