#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

namespace {

void CollectCanvases(SceneObject& object, std::vector<Canvas*>& found) {
    if (!object.activeSelf()) {
        return;
    }
    if (auto* canvas = object.GetComponent<Canvas>()) {
        if (canvas->enabled()) {
            found.push_back(canvas);
        }
        return;
    }
    for (const auto& child : object.children()) {
        CollectCanvases(*child, found);
    }
}

void Walk(SceneObject& object, const UiPlacement& placement, const UiClip& clip,
          const CanvasMetrics& metrics, UiVisitor& visitor) {
    const UiNode node{object, placement, metrics.ToScreen(placement.CanvasRect()), clip,
                      metrics.scale * std::abs(placement.scale.y)};
    visitor.Enter(node);
    UiClip childClip = clip;
    ForEachDrawable(object, [&](UiDrawable& drawable) {
        if (drawable.ClipsChildren()) {
            childClip = childClip ? childClip->Intersect(node.screenRect) : node.screenRect;
        }
    });
    for (std::size_t i = 0; i < object.children().size(); ++i) {
        SceneObject& child = *object.children()[i];
        if (child.activeSelf()) {
            Walk(child, placement.Child(child), childClip, metrics, visitor);
        }
    }
    visitor.Leave(node);
}

}  // namespace

std::vector<Canvas*> ActiveCanvases() {
    std::vector<Canvas*> found;
    if (!World::HasCurrent()) {
        return found;
    }
    World& world = World::Current();
    for (Scene* scene : {&world.persistentScene(), &world.activeScene()}) {
        for (const auto& root : scene->roots()) {
            CollectCanvases(*root, found);
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return found;
}

void WalkUi(const CanvasMetrics& metrics, UiVisitor& visitor) {
    for (Canvas* canvas : ActiveCanvases()) {
        Walk(canvas->sceneObject(), UiPlacement::Root(metrics), std::nullopt, metrics, visitor);
    }
}

}  // namespace engine
