#include "ui/SafeScreen.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"

namespace inkguard {

std::optional<SafeScreen::Anchors> SafeScreen::AnchorsFor(glm::vec2 canvasPixels,
                                                          const engine::SafeArea& area) {
    if (!(canvasPixels.x > 0.0f) || !(canvasPixels.y > 0.0f)) {
        return std::nullopt;
    }
    return Anchors{area.position / canvasPixels, (area.position + area.size) / canvasPixels};
}

void SafeScreen::Awake() {
    if (!sceneObject().GetComponent<engine::LayoutRect>()) {
        engine::Log::Warning("SafeScreen on \"{}\": no LayoutRect on the object to fit",
                             sceneObject().name);
        fitted_ = true;
        return;
    }
    Fit();
}

void SafeScreen::Update() {
    if (!fitted_) {
        Fit();
    }
}

void SafeScreen::Fit() {
    // The canvas covers the whole screen, so its pixel size is the screen's.
    const auto anchors =
        AnchorsFor(engine::CanvasMetrics::ForScreen().screen, engine::Screen::safeArea());
    if (!anchors) {
        return;
    }
    auto* layout = sceneObject().GetComponent<engine::LayoutRect>();
    layout->anchorMin = anchors->min;
    layout->anchorMax = anchors->max;
    fitted_ = true;
}

}  // namespace inkguard
