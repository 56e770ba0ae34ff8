/*
 * Numbers renderers in order of construction from one shared counter, starting at 0.
 */
#include "engine/render/Renderer.h"

namespace engine {

namespace {
std::uint64_t g_nextOrder = 0;
}  // namespace

Renderer::Renderer() : order_(g_nextOrder++) {}

}  // namespace engine
