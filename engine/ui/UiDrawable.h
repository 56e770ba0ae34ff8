#pragma once

#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiRect.h"

namespace engine {

class SceneObject;
class UiPainter;

// One UI object met while walking the canvases.
struct UiNode {
    SceneObject& object;
    UiPlacement placement;
    UiRect screenRect;
    // The clip its ancestors put on it, in screen pixels.
    UiClip clip;
    // Screen pixels per canvas unit for this object: the canvas scale times its transforms'.
    float pixelsPerUnit = 1.0f;
    // What the groups on it and above it multiply its alpha by (CanvasGroup.h); painters apply
    // it to every colour they draw. The walk paints nothing at 0.
    float alpha = 1.0f;
    // False inside a group that lets presses through: it is never hit.
    bool raycastable = true;
};

// A component that shows something on a canvas or takes part in hit tests. The UI walk calls
// it on enabled components of active objects, in component order.
class UiDrawable {
public:
    virtual ~UiDrawable() = default;
    // Draws inside the object's rectangle, before its children.
    virtual void Paint(UiPainter&, const UiNode&) {}
    // Draws after (on top of) the children.
    virtual void PaintOverChildren(UiPainter&, const UiNode&) {}
    // A pointer on the object's rectangle hits the object.
    virtual bool RaycastTarget() const { return false; }
    // The children are drawn and hit only inside the object's rectangle.
    virtual bool ClipsChildren() const { return false; }
};

}  // namespace engine
