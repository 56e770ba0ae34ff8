#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawable.h"

namespace engine {

// Receives the UI objects of a walk, parents before children, later siblings after earlier
// ones: the order they are drawn in, bottom to top.
class UiVisitor {
public:
    virtual ~UiVisitor() = default;
    virtual void Enter(const UiNode& node) = 0;
    // After all of the node's children.
    virtual void Leave(const UiNode&) {}
};

// The enabled canvases on active objects of the current World's scenes (kept objects first),
// outermost only, sorted by sortingOrder with ties in hierarchy order. Walks every object.
std::vector<Canvas*> ActiveCanvases();

// Walks the active objects of every active canvas in drawing order, for one screen size.
void WalkUi(const CanvasMetrics& metrics, UiVisitor& visitor);

// Calls `f` with each enabled UiDrawable component of `object`.
template <class F>
void ForEachDrawable(const SceneObject& object, F&& f) {
    for (const auto& component : object.components()) {
        if (auto* drawable = dynamic_cast<UiDrawable*>(component.get());
            drawable && component->enabled()) {
            f(*drawable);
        }
    }
}

}  // namespace engine
