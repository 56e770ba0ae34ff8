#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

class SceneObject;

// The rectangle of a UI object inside its parent's rectangle, in canvas units (y up):
// - anchorMin / anchorMax: corners of the anchor box as fractions of the parent, (0, 0) its
//   bottom-left; equal anchors pin a point, different ones stretch with the parent;
// - sizeDelta: the size added to the anchor box (the whole size for pinned anchors);
// - pivot: the point of the rectangle (fractions of its size) that anchoredPosition places,
//   measured from the pivot's spot inside the anchor box; scaling happens about it.
// The object's transform adds on top: localPosition moves it (canvas units) and localScale
// scales it and its children about the pivot; rotation is ignored. A UI object without a
// LayoutRect fills its parent.
class LayoutRect : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // This rectangle inside `parent`, before its transform applies.
    UiRect Resolve(const UiRect& parent) const;
    // Where it is now, through every parent up to its canvas, for the current Screen size.
    // Costs a walk up the parents.
    UiRect CanvasRect() const;
    UiRect ScreenRect() const;
};

// How one UI object is placed: its rectangle in its parent's layout space, and the mapping of
// that space to the canvas (p -> offset + scale * p) that the transforms above add up to.
struct UiPlacement {
    UiRect local;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};

    // The whole canvas, for a canvas root.
    static UiPlacement Root(const CanvasMetrics& metrics);
    // The placement of `child`, one of this object's children.
    UiPlacement Child(const SceneObject& child) const;
    glm::vec2 ToCanvas(glm::vec2 point) const { return offset + scale * point; }
    // The rectangle on the canvas (a mirrored scale still gives min below max).
    UiRect CanvasRect() const;
};

// The placement of `object` below its outermost Canvas. An object under no canvas is placed
// as if the root of its tree were one.
UiPlacement PlacementOf(const SceneObject& object, const CanvasMetrics& metrics);

}  // namespace engine
