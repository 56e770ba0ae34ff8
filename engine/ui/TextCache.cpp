/*
 * Renders text into textures and keeps them by text and style, so an unchanged label is rendered
 * once. Find looks up or renders an entry and stamps it with the current frame; EndFrame must run
 * each frame for that stamp to age and unused entries to go. The cache serves one backend at a
 * time, and a call with another one empties it first.
 */
#include "engine/ui/TextCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/ui/Fonts.h"

namespace engine {

namespace {

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Colours that give the same bytes look the same when rendered, so snapping them makes them share
// one cache entry.
Color Snapped(const Color& c) {
    return {ToByte(c.r) / 255.0f, ToByte(c.g) / 255.0f, ToByte(c.b) / 255.0f, ToByte(c.a) / 255.0f};
}

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

std::unique_ptr<Texture> Render(RenderBackend& backend, const std::string& text,
                                const TextStyle& style) {
    TTF_Font* font = Fonts::Get(style.pixelSize, style.bold);
    if (!font) {
        return nullptr;
    }
    // The alignment is state kept in the font, so it is set before each rendering rather than
    // relied on from the last one.
    TTF_SetFontWrappedAlign(font, WrappedAlign(style.align));
    const SDL_Color color{ToByte(style.color.r), ToByte(style.color.g), ToByte(style.color.b),
                          ToByte(style.color.a)};
    // A wrap width of 0 breaks lines only at newlines; negative widths are raised to 0 because the
    // parameter is unsigned.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), color, static_cast<Uint32>(std::max(style.wrapWidth, 0)));
    if (!surface) {
        Log::Error("Text \"{}\" cannot be rendered: {}", text, TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<Texture> texture = backend.CreateTexture(*surface);
    // The surface is only needed for the upload and is freed whether or not a texture came of it.
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace

// The colour takes no part in the hash, so the same text in two colours gets equal hashes and is
// left to the key comparison. Equal keys still hash alike, as a map needs.
std::size_t TextCache::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<std::string>{}(key.text);
    const std::size_t parts[] = {
        static_cast<std::size_t>(key.style.pixelSize), static_cast<std::size_t>(key.style.bold),
        static_cast<std::size_t>(key.style.wrapWidth), static_cast<std::size_t>(key.style.align)};
    for (std::size_t part : parts) {
        h ^= part + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    }
    return h;
}

TextCache& TextCache::Get() {
    // Never destroyed: at exit its backend may be gone already, and freeing a texture then
    // would touch a dead renderer.
    static TextCache* cache = new TextCache;
    return *cache;
}

const Texture* TextCache::Find(RenderBackend& backend, std::string_view text,
                               const TextStyle& style) {
    if (text.empty()) {
        return nullptr;
    }
    if (backend_ != &backend) {
        Clear();
        backend_ = &backend;
    }
    TextStyle snapped = style;
    snapped.color = Snapped(style.color);
    auto [it, inserted] = entries_.try_emplace(Key{std::string(text), snapped});
    Entry& entry = it->second;
    if (inserted) {
        // A text that fails stays as an empty entry, so it is not retried every frame.
        ++misses_;
        // Uses the key's own string, which ends in a null as c_str needs; a string_view may not.
        // The unsnapped style is fine here, since Render converts colours with the same ToByte.
        entry.texture = Render(backend, it->first.text, style);
    } else {
        ++hits_;
    }
    entry.lastUsed = frame_;
    return entry.texture.get();
}

void TextCache::EndFrame() {
    ++frame_;
    // An entry last used in frame 10 goes once the frame exceeds 10 + kKeepFrames. A failed text
    // is also forgotten this way and rendered anew if asked for later.
    std::erase_if(entries_,
                  [this](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
}

void TextCache::Clear() {
    // The hit and miss counts are not reset, so they run on across a change of backend.
    entries_.clear();
    backend_ = nullptr;
}

TextCache::Stats TextCache::stats() const {
    return {hits_, misses_, entries_.size()};
}

}  // namespace engine
