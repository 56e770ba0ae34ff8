#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// The root of a UI tree, drawn in screen space after the world. Canvases draw in increasing
// sortingOrder (ties in hierarchy order). A Canvas below another canvas is laid out as a plain
// child of it. The canvas object's own transform is ignored.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

// The scaling between screen pixels (y down) and canvas units (y up) for one screen size. UI is
// authored on a 1080 × 1920 reference; the scale keeps all of it on screen and the canvas
// covers the whole screen, so a taller phone gets more canvas height.
struct CanvasMetrics {
    static constexpr glm::vec2 kReference{1080.0f, 1920.0f};

    glm::vec2 screen = kReference;
    // Pixels per canvas unit: min(screenW / 1080, screenH / 1920).
    float scale = 1.0f;
    // The screen's size in canvas units.
    glm::vec2 canvas = kReference;

    static CanvasMetrics For(glm::vec2 screenPixels);
    // For the size Screen reports now.
    static CanvasMetrics ForScreen();

    glm::vec2 ToCanvas(glm::vec2 screenPoint) const;
    glm::vec2 ToScreen(glm::vec2 canvasPoint) const;
    UiRect ToScreen(const UiRect& canvasRect) const;
};

}  // namespace engine
