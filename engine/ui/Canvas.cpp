/*
 * Derives one scale from the screen size and converts points and rectangles with it, flipping y on
 * the way.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/platform/Screen.h"

namespace engine {

CanvasMetrics CanvasMetrics::For(glm::vec2 screenPixels) {
    CanvasMetrics m;
    // At least one pixel each way keeps the scale above 0 for the divisions.
    m.screen = glm::max(screenPixels, glm::vec2(1.0f));
    // 1080 × 2400 gives min(1, 1.25) = 1, so a canvas of 1080 × 2400.
    m.scale = std::min(m.screen.x / kReference.x, m.screen.y / kReference.y);
    m.canvas = m.screen / m.scale;
    return m;
}

CanvasMetrics CanvasMetrics::ForScreen() {
    return For({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

glm::vec2 CanvasMetrics::ToCanvas(glm::vec2 screenPoint) const {
    return {screenPoint.x / scale, canvas.y - screenPoint.y / scale};
}

glm::vec2 CanvasMetrics::ToScreen(glm::vec2 canvasPoint) const {
    return {canvasPoint.x * scale, (canvas.y - canvasPoint.y) * scale};
}

UiRect CanvasMetrics::ToScreen(const UiRect& canvasRect) const {
    // The flip makes the canvas's max.y the smaller screen y.
    const glm::vec2 topLeft = ToScreen(glm::vec2(canvasRect.min.x, canvasRect.max.y));
    const glm::vec2 bottomRight = ToScreen(glm::vec2(canvasRect.max.x, canvasRect.min.y));
    return {topLeft, bottomRight};
}

}  // namespace engine
