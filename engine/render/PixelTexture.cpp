/*
 * Makes pictures within the size limit and replaces their pixels, raising the version so that
 * stale copies can be told apart.
 */
#include "engine/render/PixelTexture.h"

#include <cstddef>

namespace engine {

std::shared_ptr<PixelTexture> PixelTexture::Make(glm::ivec2 size) {
    if (size.x < 1 || size.y < 1 || size.x > kMaxSide || size.y > kMaxSide) {
        return nullptr;
    }
    // Only counts up, so the id of a destroyed picture is not given out again; the first is 1.
    static std::uint64_t nextId = 0;
    return std::shared_ptr<PixelTexture>(new PixelTexture(size, ++nextId));
}

PixelTexture::PixelTexture(glm::ivec2 size, std::uint64_t id)
    : size_(size), pixels_(static_cast<std::size_t>(size.x) * size.y * 4, 0), id_(id) {
    for (std::size_t alpha = 3; alpha < pixels_.size(); alpha += 4) {
        pixels_[alpha] = 255;
    }
}

bool PixelTexture::Replace(std::vector<std::uint8_t>&& rgba) {
    // Checked before the move, so a refused vector stays intact with the caller.
    if (rgba.size() != pixels_.size()) {
        return false;
    }
    pixels_ = std::move(rgba);
    MarkChanged();
    return true;
}

}  // namespace engine
