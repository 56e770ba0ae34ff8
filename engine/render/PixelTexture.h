#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A picture kept in main memory as RGBA bytes (four a pixel, rows top down, no padding) that
// the UI draws as a texture of whatever backend it draws with (RawImage). Whoever changes the
// pixels calls MarkChanged, and the next frame uploads them once. Main thread only.
class PixelTexture {
public:
    // The largest side a picture from outside (an image file, a video) may have.
    static constexpr int kMaxSide = 4096;

    // A black, opaque picture; null when a side is outside 1..kMaxSide.
    static std::shared_ptr<PixelTexture> Make(glm::ivec2 size);

    glm::ivec2 size() const { return size_; }
    int pitch() const { return size_.x * 4; }
    std::span<std::uint8_t> pixels() { return pixels_; }
    std::span<const std::uint8_t> pixels() const { return pixels_; }
    // Takes `rgba` as the new pixels when it holds exactly one picture of this size; false and
    // unchanged otherwise. Marks the picture changed.
    bool Replace(std::vector<std::uint8_t>&& rgba);
    void MarkChanged() { ++version_; }
    // Grows by one with every change; a drawn copy with an older version is stale.
    std::uint64_t version() const { return version_; }
    // Unique among every picture made in this run, also after one is gone.
    std::uint64_t id() const { return id_; }

private:
    PixelTexture(glm::ivec2 size, std::uint64_t id);

    glm::ivec2 size_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
};

}  // namespace engine
