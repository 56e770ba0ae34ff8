#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/render/PixelTexture.h"

namespace engine {

struct ImageLoad {
    std::shared_ptr<PixelTexture> texture;  // null on failure
    std::string error;                      // names the file and the reason on failure
};

// The most bytes an image file may have: a 4096 x 4096 picture compresses well below this.
inline constexpr std::size_t kMaxImageFileBytes = 32u << 20;

// Decodes an image file (PNG, JPEG and the other formats SDL_image reads) into a picture.
// Refuses a file larger than kMaxImageFileBytes, one that is no image, and a picture with a side
// outside 1..PixelTexture::kMaxSide. Reads the whole file: call it where a short stall is fine.
ImageLoad LoadImageFile(const std::filesystem::path& path);
// The same for bytes in memory; `name` goes into the error text.
ImageLoad DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace engine
