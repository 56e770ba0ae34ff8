#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Color.h"
#include "engine/render/RenderBackend.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// How a text is rasterised: what makes two renderings differ.
struct TextStyle {
    int pixelSize = 48;
    bool bold = false;
    // Lines break to fit this many pixels; 0 breaks only at '\n'.
    int wrapWidth = 0;
    // How lines of a block line up with each other.
    TextAlign align = TextAlign::Left;
    // Taken to whole 1/255 steps.
    Color color;
    bool operator==(const TextStyle&) const = default;
};

// Rendered texts as textures of one backend, so a text that does not change costs one lookup
// and one textured quad per frame. The colour is rendered into the texture (the quad is drawn
// untinted, which the software renderer copies several times faster than a tinted one), so a
// shadow is a texture of its own and a text whose colour fades renders anew at each step (a
// CanvasGroup fades it without that: it tints the quad). Entries unused
// for kKeepFrames frames are dropped. Main thread only.
class TextCache {
public:
    static constexpr std::uint64_t kKeepFrames = 300;
    struct Stats {
        std::size_t hits = 0;
        std::size_t misses = 0;
        std::size_t entries = 0;
    };

    static TextCache& Get();

    // The texture of `text` in `style`, rendered on first use; null for empty text, or when it
    // cannot be rendered (a missing font, logged once). A different backend than last time
    // drops every texture of the previous one first.
    const Texture* Find(RenderBackend& backend, std::string_view text, const TextStyle& style);
    // Ends a frame: drops the entries that have gone unused for too long.
    void EndFrame();
    // Drops every texture. Call it before the backend they were made for is destroyed.
    void Clear();
    Stats stats() const;

private:
    struct Key {
        std::string text;
        TextStyle style;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        std::unique_ptr<Texture> texture;
        std::uint64_t lastUsed = 0;
    };

    std::unordered_map<Key, Entry, KeyHash> entries_;
    RenderBackend* backend_ = nullptr;
    std::uint64_t frame_ = 0;
    std::size_t hits_ = 0;
    std::size_t misses_ = 0;
};

}  // namespace engine
