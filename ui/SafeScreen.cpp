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

SafeScreen::Anchors SafeScreen::Within(const Anchors& safe, const Anchors& given) {
    const glm::vec2 span = safe.max - safe.min;
    return Anchors{safe.min + given.min * span, safe.min + given.max * span};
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
    // Fitting happens once, so the anchors read here are still the ones the object was given.
    const Anchors fitted = Within(*anchors, Anchors{layout->anchorMin, layout->anchorMax});
    layout->anchorMin = fitted.min;
    layout->anchorMax = fitted.max;
    fitted_ = true;
}

}  // namespace inkguard
