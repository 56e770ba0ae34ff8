/*
 * Turns image files or bytes in memory into a PixelTexture. LoadImageFile reads the file and hands
 * the bytes to DecodeImage, which checks the sizes, lets SDL_image decode, converts to RGBA and
 * copies the rows into a new picture. Each failure returns a null texture with an error text, and
 * the SDL surfaces are freed before returning.
 */
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/platform/FileIO.h"

namespace engine {

namespace {

// A PNG states its size in its first chunk: a picture too large to take is refused before the
// decoder allocates it.
bool PngTooLarge(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (8), the first chunk's length and type (4 + 4), then width at
    // 16 and height at 20. Other formats and shorter data pass here and are left to the decoder
    // and PixelTexture::Make.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        return false;
    }
    // PNG stores numbers with the high byte first: 00 00 10 00 is 4096, which is still accepted.
    const auto side = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const auto most = static_cast<std::uint32_t>(PixelTexture::kMaxSide);
    return side(16) > most || side(20) > most;
}

}  // namespace

ImageLoad LoadImageFile(const std::filesystem::path& path) {
    FileReadResult read = ReadFileBytes(path, kMaxImageFileBytes);
    if (!read.ok) {
        return {nullptr, read.error};
    }
    return DecodeImage(read.bytes, path.string());
}

ImageLoad DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.empty()) {
        return {nullptr, name + " is empty"};
    }
    if (bytes.size() > kMaxImageFileBytes) {
        return {nullptr, name + " is larger than an image may be"};
    }
    if (PngTooLarge(bytes)) {
        return {nullptr, name + " is larger than " + std::to_string(PixelTexture::kMaxSide) +
                             " pixels on a side"};
    }
    // The size limit above keeps this cast to int in range. The stream only points at the bytes,
    // so they must outlive the decoding.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        return {nullptr, name + ": " + SDL_GetError()};
    }
    // The 1 makes SDL_image close the stream, also when decoding fails.
    SDL_Surface* decoded = IMG_Load_RW(stream, 1);
    if (!decoded) {
        return {nullptr, name + " is not an image: " + IMG_GetError()};
    }
    // RGBA32 means the byte order R, G, B, A on any machine, as PixelTexture keeps it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        return {nullptr, name + ": " + SDL_GetError()};
    }
    ImageLoad result;
    result.texture = PixelTexture::Make({rgba->w, rgba->h});
    if (!result.texture) {
        result.error = name + " is " + std::to_string(rgba->w) + "x" + std::to_string(rgba->h) +
                       " pixels; each side must be from 1 to " +
                       std::to_string(PixelTexture::kMaxSide);
    } else {
        const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
        std::uint8_t* out = result.texture->pixels().data();
        const auto rowBytes = static_cast<std::size_t>(result.texture->pitch());
        // Copied row by row because an SDL surface may pad its rows, while PixelTexture has none.
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(out + rowBytes * static_cast<std::size_t>(y),
                        rows + static_cast<std::ptrdiff_t>(rgba->pitch) * y, rowBytes);
        }
        result.texture->MarkChanged();
    }
    SDL_FreeSurface(rgba);
    return result;
}

}  // namespace engine
