/*
 * Supplies the canvas and the loading popup the framework draws on. Both are held in static
 * references shared by all callers: Awake fills in a canvas placed in a scene, and FrameworkCanvas
 * creates one on demand when the reference is empty.
 */
#include "framework/services/CanvasManager.h"

#include "engine/core/World.h"
#include "engine/ui/LayoutRect.h"
#include "framework/services/SystemLoadingPopup.h"

namespace Tamsel {

void CanvasManager::Awake() {
    if (auto* canvas = sceneObject().GetComponent<engine::Canvas>()) {
        _UICanvas = canvas;
        _UIRectTrans = sceneObject().GetComponent<engine::LayoutRect>();
    }
}

engine::Canvas& CanvasManager::FrameworkCanvas() {
    if (engine::Canvas* canvas = _UICanvas.Get()) {
        return *canvas;
    }
    engine::SceneObject& object = engine::SceneObject::Create("FrameworkCanvas");
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kOwnCanvasSortingOrder;
    // The canvas is added before the manager, whose Awake looks for it on the same object. When a
    // manager already exists none is added, so the references are also set by hand below.
    if (!engine::FindObjectOfType<CanvasManager>()) {
        object.AddComponent<CanvasManager>();
    }
    _UICanvas = &canvas;
    _UIRectTrans = nullptr;
    return canvas;
}

std::optional<engine::UiRect> CanvasManager::UICanvasRect() {
    engine::Canvas* canvas = _UICanvas.Get();
    if (!canvas) {
        return std::nullopt;
    }
    const auto metrics = engine::CanvasMetrics::ForScreen();
    return engine::PlacementOf(canvas->sceneObject(), metrics).CanvasRect();
}

void CanvasManager::ShowSystemLoadingPopup(bool show) {
    // The popup is a child of the canvas and goes with it; the emptied reference then leads to a
    // new one here.
    if (!sSystemLoadingPopup) {
        engine::Canvas& canvas = FrameworkCanvas();
        engine::SceneObject& popup =
            engine::SceneObject::Create("SystemLoadingPopup", &canvas.sceneObject());
        popup.transform().localPosition = glm::vec3(0.0f);
        popup.transform().localScale = glm::vec3(1.0f);
        auto& rect = popup.AddComponent<engine::LayoutRect>();
        // Anchors at 0 and 1 with no offset and no extra size stretch the popup over the whole
        // canvas.
        rect.anchorMin = glm::vec2(0.0f);
        rect.anchorMax = glm::vec2(1.0f);
        rect.anchoredPosition = glm::vec2(0.0f);
        rect.sizeDelta = glm::vec2(0.0f);
        popup.AddComponent<SystemLoadingPopup>();
        sSystemLoadingPopup = &popup;
    }
    sSystemLoadingPopup->SetActive(show);
}

}  // namespace Tamsel
