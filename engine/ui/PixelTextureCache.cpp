/*
 * Hands out backend textures by picture id, uploading pixels only when the stored version differs.
 * Find stamps each entry with the current frame, and EndFrame erases those whose stamp is too old.
 * One backend is served at a time.
 */
#include "engine/ui/PixelTextureCache.h"

#include <iterator>

namespace engine {

PixelTextureCache& PixelTextureCache::Get() {
    static PixelTextureCache cache;
    return cache;
}

const Texture* PixelTextureCache::Find(RenderBackend& backend, const PixelTexture& picture) {
    if (backend_ != &backend) {
        Clear();
        backend_ = &backend;
    }
    Entry& entry = entries_[picture.id()];
    entry.lastUsed = frame_;
    if (!entry.texture || entry.texture->size() != picture.size()) {
        entry.texture = backend.CreateStreamingTexture(picture.size());
        // Forgets the replaced texture's version, so a resized picture with a nonzero version is
        // uploaded again.
        entry.version = 0;
    }
    if (!entry.texture) {
        return nullptr;
    }
    if (entry.version != picture.version() &&
        backend.UpdateTexture(*entry.texture, picture.pixels().data(), picture.pitch())) {
        // Recorded only after a successful upload, so a failed one is tried again at the next
        // Find.
        entry.version = picture.version();
    }
    return entry.texture.get();
}

void PixelTextureCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        it = frame_ - it->second.lastUsed > kKeepFrames ? entries_.erase(it) : std::next(it);
    }
}

void PixelTextureCache::Clear() {
    entries_.clear();
    backend_ = nullptr;
}

}  // namespace engine
