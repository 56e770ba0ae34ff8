/*
 * Draws rectangles, textures and text onto a render backend by building small meshes in pixel
 * coordinates. DrawText gets a finished texture from the text cache and passes it to DrawPicture,
 * which lays it on a quad of the texture's own size.
 */
#include "probe/PictureDrawing.h"

#include "engine/render/Tessellate.h"
#include "engine/ui/TextCache.h"

namespace inkguard {

engine::Color Hex(const char* hex) {
    return *engine::Color::FromHex(hex);
}

void FillRect(engine::Mesh& mesh, float x, float y, float w, float h, const engine::Color& color) {
    engine::Tessellate::RoundedRect(mesh, {x, y}, {x + w, y + h}, 0.0f, color, 1.0f);
}

void DrawPicture(engine::RenderBackend& backend, const engine::Texture& texture, glm::vec2 at) {
    const glm::vec2 extent = texture.size();
    engine::Mesh quad;
    const engine::Color white{1, 1, 1, 1};
    const int a = quad.Add(at, white, {0, 0});
    const int b = quad.Add({at.x + extent.x, at.y}, white, {1, 0});
    const int c = quad.Add(at + extent, white, {1, 1});
    const int d = quad.Add({at.x, at.y + extent.y}, white, {0, 1});
    // Both triangles share the diagonal from the top-left to the bottom-right corner.
    quad.Triangle(a, b, c);
    quad.Triangle(a, c, d);
    backend.Draw(quad, &texture);
}

void DrawText(engine::RenderBackend& backend, const std::string& text, int size, bool bold,
              glm::vec2 at, float anchor, int wrapWidth) {
    engine::TextStyle style;
    style.pixelSize = size;
    style.bold = bold;
    style.wrapWidth = wrapWidth;
    // Any anchor above 0 centres the lines within the text block, even 1; the block itself is
    // placed below.
    style.align = anchor > 0 ? engine::TextAlign::Center : engine::TextAlign::Left;
    style.color = Hex("#2B2320");
    if (const engine::Texture* texture = engine::TextCache::Get().Find(backend, text, style)) {
        // A texture 200 pixels wide with anchor 0.5 at x 540 starts at x 440.
        DrawPicture(backend, *texture,
                    {at.x - static_cast<float>(texture->size().x) * anchor, at.y});
    }
}

}  // namespace inkguard
