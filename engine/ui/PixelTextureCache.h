#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/PixelTexture.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// The backend textures of the PixelTextures the UI draws: one streaming texture per picture,
// made on first use and refreshed only when the picture's version moved on, so a still image
// costs nothing per frame and a video one upload per new frame. Entries unused for kKeepFrames
// frames are dropped. Main thread only.
class PixelTextureCache {
public:
    static constexpr std::uint64_t kKeepFrames = 120;

    static PixelTextureCache& Get();

    // The backend's copy of `picture`, up to date; null when the backend cannot make one
    // (logged by the backend). A different backend than last time drops every texture of the
    // previous one first.
    const Texture* Find(RenderBackend& backend, const PixelTexture& picture);
    void EndFrame();
    // Drops every texture. Call it before the backend they were made for is destroyed.
    void Clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::unique_ptr<Texture> texture;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::uint64_t, Entry> entries_;
    RenderBackend* backend_ = nullptr;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
