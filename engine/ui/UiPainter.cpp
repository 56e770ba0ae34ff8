/*
 * Sends UI geometry to the backend in the order it was requested. Triangles appended through
 * shapes() wait in batch_ until Flush(), which runs before each textured quad, each real clip
 * change and destruction. Code that draws on the backend directly must call Flush() first to keep
 * that order.
 */
#include "engine/ui/UiPainter.h"

#include <cmath>

namespace engine {

namespace {
// Rounds outwards so that partly covered pixels stay inside the clip: x from 10.2 to 20.5 becomes
// start 10, width 11.
PixelRect ToPixels(const UiRect& rect) {
    const int x0 = static_cast<int>(std::floor(rect.min.x));
    const int y0 = static_cast<int>(std::floor(rect.min.y));
    const int x1 = static_cast<int>(std::ceil(rect.max.x));
    const int y1 = static_cast<int>(std::ceil(rect.max.y));
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

UiPainter::UiPainter(RenderBackend& backend, const CanvasMetrics& metrics)
    : backend_(backend), metrics_(metrics) {}

UiPainter::~UiPainter() {
    Flush();
    if (clip_) {
        backend_.SetClip(std::nullopt);
    }
}

void UiPainter::DrawTexture(const Texture& texture, const UiRect& screenRect, const Color& tint) {
    Flush();
    quad_.Clear();
    const int a = quad_.Add(screenRect.min, tint, {0.0f, 0.0f});
    const int b = quad_.Add({screenRect.max.x, screenRect.min.y}, tint, {1.0f, 0.0f});
    const int c = quad_.Add(screenRect.max, tint, {1.0f, 1.0f});
    const int d = quad_.Add({screenRect.min.x, screenRect.max.y}, tint, {0.0f, 1.0f});
    quad_.Triangle(a, b, c);
    quad_.Triangle(a, c, d);
    backend_.Draw(quad_, &texture);
}

void UiPainter::SetClip(const UiClip& clip) {
    if (clip == clip_) {
        return;
    }
    // The waiting shapes were made under the old clip and would be cut by the new one.
    Flush();
    clip_ = clip;
    if (clip_) {
        backend_.SetClip(ToPixels(*clip_));
    } else {
        backend_.SetClip(std::nullopt);
    }
}

void UiPainter::Flush() {
    if (!batch_.Empty()) {
        backend_.Draw(batch_, nullptr);
    }
    batch_.Clear();
}

}  // namespace engine
