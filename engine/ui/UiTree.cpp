/*
 * Finds the canvases to show and walks their objects depth first, handing each one to a visitor
 * with its placement, clip, alpha and hit flag worked out. These values are passed down by value,
 * so a branch cannot affect its siblings. Drawing and hit testing share this walk, which keeps
 * them in agreement.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

// The search stops at the first canvas on a branch even when that canvas is disabled, so a
// disabled canvas hides its whole subtree, including canvases nested in it.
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

// What the object's own enabled group makes of what its parent passes down.
struct Grouped {
    float alpha = 1.0f;
    bool raycastable = true;
};

// Alphas multiply: a group at 0.5 inside another at 0.5 gives 0.25. Once a group above lets
// presses through, nothing below can turn hits back on.
Grouped GroupOf(const SceneObject& object, Grouped above) {
    for (const auto& component : object.components()) {
        if (auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            group && group->enabled()) {
            above.alpha *= group->EffectiveAlpha();
            above.raycastable = above.raycastable && group->blocksRaycasts;
        }
    }
    return above;
}

void Walk(SceneObject& object, const UiPlacement& placement, const UiClip& clip, Grouped above,
          const CanvasMetrics& metrics, UiVisitor& visitor) {
    const Grouped grouped = GroupOf(object, above);
    const UiNode node{object,
                      placement,
                      metrics.ToScreen(placement.CanvasRect()),
                      clip,
                      metrics.scale * std::abs(placement.scale.y),
                      grouped.alpha,
                      grouped.raycastable};
    visitor.Enter(node);
    UiClip childClip = clip;
    // A clipping object limits its children but not itself, so its node keeps the clip from above.
    // Nested clips intersect and can only shrink.
    ForEachDrawable(object, [&](UiDrawable& drawable) {
        if (drawable.ClipsChildren()) {
            childClip = childClip ? childClip->Intersect(node.screenRect) : node.screenRect;
        }
    });
    // The size is read again at each step and children are indexed, so a child appended by a
    // visitor does not invalidate the loop.
    for (std::size_t i = 0; i < object.children().size(); ++i) {
        SceneObject& child = *object.children()[i];
        if (child.activeSelf()) {
            Walk(child, placement.Child(child), childClip, grouped, metrics, visitor);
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
        Walk(canvas->sceneObject(), UiPlacement::Root(metrics), std::nullopt, Grouped{}, metrics,
             visitor);
    }
}

}  // namespace engine
