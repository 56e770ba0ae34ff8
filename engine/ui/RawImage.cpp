/*
 * Draws the picture's cached texture over the node's rectangle, with the node's alpha multiplied
 * into the tint; without a picture or a backend texture it draws nothing.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/PixelTextureCache.h"
#include "engine/ui/UiPainter.h"

namespace engine {

void RawImage::Paint(UiPainter& painter, const UiNode& node) {
    if (!texture) {
        return;
    }
    if (const Texture* drawn = PixelTextureCache::Get().Find(painter.backend(), *texture)) {
        painter.DrawTexture(*drawn, node.screenRect, color * Color{1.0f, 1.0f, 1.0f, node.alpha});
    }
}

}  // namespace engine
