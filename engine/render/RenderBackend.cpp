/*
 * Gives the null backend textures that remember their size and hold no pixels, so callers can
 * still ask for it.
 */
#include "engine/render/RenderBackend.h"

#include <SDL.h>

namespace engine {

namespace {
class SizeOnlyTexture final : public Texture {
public:
    explicit SizeOnlyTexture(glm::ivec2 size) : size_(size) {}
    glm::ivec2 size() const override { return size_; }

private:
    glm::ivec2 size_;
};
}  // namespace

std::unique_ptr<Texture> NullRenderBackend::CreateTexture(SDL_Surface& surface) {
    // Only the surface's width and height are read; the texture keeps no reference to it.
    return std::make_unique<SizeOnlyTexture>(glm::ivec2(surface.w, surface.h));
}

std::unique_ptr<Texture> NullRenderBackend::CreateStreamingTexture(glm::ivec2 size) {
    return std::make_unique<SizeOnlyTexture>(size);
}

}  // namespace engine
