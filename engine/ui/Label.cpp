#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Fonts.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

// Bounds that keep absurd data from asking for giant glyph pictures.
constexpr float kMaxPixelSize = 1024.0f;
constexpr float kMaxWrapWidth = 16384.0f;

int Column(TextAlignment alignment) {
    return static_cast<int>(alignment) % 3;
}
int Row(TextAlignment alignment) {
    return static_cast<int>(alignment) / 3;
}

// The top-left corner of a block of `size` pixels aligned in `rect`.
glm::vec2 Place(const UiRect& rect, glm::vec2 size, TextAlignment alignment) {
    const glm::vec2 room = rect.size() - size;
    const glm::vec2 fraction(0.5f * static_cast<float>(Column(alignment)),
                             0.5f * static_cast<float>(Row(alignment)));
    return rect.min + room * fraction;
}

}  // namespace

void Label::Paint(UiPainter& painter, const UiNode& node) {
    const glm::vec2 grow = glm::abs(node.placement.scale);
    const UiRect& rect = node.screenRect;
    TextStyle style;
    // Rendered at the canvas scale only: a label scaled by an animation stretches its texture
    // instead of rendering a new one each frame.
    style.pixelSize = static_cast<int>(
        std::lround(std::clamp(fontSize * painter.metrics().scale, 1.0f, kMaxPixelSize)));
    style.bold = bold;
    style.wrapWidth = wrap ? static_cast<int>(std::clamp(rect.size().x / std::max(grow.x, 1e-3f),
                                                         1.0f, kMaxWrapWidth))
                           : 0;
    style.align = static_cast<TextAlign>(Column(alignment));
    style.color = color;
    const Texture* texture = TextCache::Get().Find(painter.backend(), text, style);
    const glm::vec2 size =
        texture ? glm::vec2(texture->size()) * grow
                : glm::vec2(0.0f,
                            static_cast<float>(Fonts::LineHeight(style.pixelSize, bold)) * grow.y);
    glm::vec2 at = Place(rect, size, alignment);
    if (grow == glm::vec2(1.0f)) {
        // Whole pixels keep unscaled glyphs sharp.
        at = glm::round(at);
    }
    drawnText_ = {at, at + size};
    if (!texture) {
        return;
    }
    // The group alpha tints the quads; the colour itself is in the texture.
    const Color untinted{1.0f, 1.0f, 1.0f, node.alpha};
    if (shadowColor.a > 0.0f) {
        style.color = shadowColor;
        if (const Texture* shadow = TextCache::Get().Find(painter.backend(), text, style)) {
            const glm::vec2 offset =
                glm::round(glm::vec2(shadowOffset.x, -shadowOffset.y) * node.pixelsPerUnit);
            painter.DrawTexture(*shadow, {drawnText_.min + offset, drawnText_.max + offset},
                                untinted);
        }
    }
    painter.DrawTexture(*texture, drawnText_, untinted);
}

}  // namespace engine
