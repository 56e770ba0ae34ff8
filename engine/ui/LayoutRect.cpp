/*
 * Works out where UI objects sit. PlacementOf walks from the canvas root down to an object, and at
 * each step Child resolves the layout in unscaled local space while gathering position and scale
 * into an offset and factor. CanvasRect applies those two at the end, so scaling an object never
 * changes how its children are laid out.
 */
#include "engine/ui/LayoutRect.h"

#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

UiRect LayoutRect::Resolve(const UiRect& parent) const {
    const glm::vec2 parentSize = parent.size();
    const glm::vec2 anchorLow = parent.min + anchorMin * parentSize;
    const glm::vec2 anchorHigh = parent.min + anchorMax * parentSize;
    // sizeDelta adds to the span between the anchors. In a 1000 by 500 parent at the origin, with
    // anchors and pivot at 0.5 and sizeDelta (200, 100), the size is 200 by 100 and min is (400,
    // 200).
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
    const glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    const glm::vec2 min = pivotAt - size * pivot;
    return {min, min + size};
}

UiRect LayoutRect::CanvasRect() const {
    return PlacementOf(sceneObject(), CanvasMetrics::ForScreen()).CanvasRect();
}

UiRect LayoutRect::ScreenRect() const {
    const CanvasMetrics metrics = CanvasMetrics::ForScreen();
    return metrics.ToScreen(PlacementOf(sceneObject(), metrics).CanvasRect());
}

UiPlacement UiPlacement::Root(const CanvasMetrics& metrics) {
    UiPlacement root;
    root.local = {glm::vec2(0.0f), metrics.canvas};
    return root;
}

UiPlacement UiPlacement::Child(const SceneObject& child) const {
    UiPlacement placed;
    const LayoutRect* layout = child.GetComponent<LayoutRect>();
    // Without a LayoutRect the child fills its parent's rectangle and scales about the middle.
    placed.local = layout ? layout->Resolve(local) : local;
    const glm::vec2 pivot = layout ? layout->pivot : glm::vec2(0.5f);
    const glm::vec2 pivotAt = placed.local.min + pivot * placed.local.size();
    const glm::vec2 move(child.transform().localPosition);
    const glm::vec2 grow(child.transform().localScale);
    // A child point q lands at pivotAt + move + grow * (q - pivotAt) in this object's space.
    placed.offset = ToCanvas(pivotAt + move - grow * pivotAt);
    placed.scale = scale * grow;
    return placed;
}

UiRect UiPlacement::CanvasRect() const {
    const glm::vec2 a = ToCanvas(local.min);
    const glm::vec2 b = ToCanvas(local.max);
    // A negative scale swaps the corners, so they are sorted again.
    return {glm::min(a, b), glm::max(a, b)};
}

UiPlacement PlacementOf(const SceneObject& object, const CanvasMetrics& metrics) {
    std::vector<const SceneObject*> chain;
    const SceneObject* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        if (o->GetComponent<Canvas>()) {
            // Overwritten on the way up, so the outermost Canvas wins; with none, the topmost
            // object serves as root.
            root = o;
        }
    }
    if (!root) {
        root = chain.back();
    }
    UiPlacement placed = UiPlacement::Root(metrics);
    bool below = false;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (below) {
            placed = placed.Child(**it);
        }
        // Set after the step above, so the root keeps the full canvas and its own layout and
        // transform are not applied.
        below = below || *it == root;
    }
    return placed;
}

}  // namespace engine
