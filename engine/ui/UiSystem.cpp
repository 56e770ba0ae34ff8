/*
 * Turns the pointer into UI events and draws the canvases, both on top of the same tree walk.
 * DispatchPointer runs Press, Move and Release in that order on one static State, which also holds
 * the input focus and lives from tick to tick. Hit tests keep the last matching object of the
 * walk, and drawing paints in the same order, so what is seen on top is also what is hit. DrawUi
 * lets the text and picture caches age once per call, after the painter has finished.
 */
#include "engine/ui/UiSystem.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PixelTextureCache.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {

// How far (canvas units) a press moves before it is a drag rather than a tap.
constexpr float kDragThreshold = 24.0f;

// One press from down to up. The two targets are chosen at the press and may be different objects,
// such as a button inside a scrolling list. Refs are used because a handler may destroy either
// object while the press lasts.
struct PressState {
    bool active = false;
    bool dragging = false;
    glm::vec2 pressCanvas{0.0f};
    glm::vec2 lastCanvas{0.0f};
    // The object whose pointer handlers took the press; null once it turned into a drag.
    Ref<SceneObject> pressed;
    Ref<SceneObject> dragTarget;
};

struct State {
    PressState press;
    Ref<Component> focus;
};

State& TheState() {
    static State state;
    return state;
}

// Returns a list instead of calling handlers in place, so a handler that adds a component to the
// object does not disturb the loop that is delivering the event.
template <class H>
std::vector<H*> HandlersOn(SceneObject& object) {
    std::vector<H*> handlers;
    for (const auto& component : object.components()) {
        if (auto* handler = dynamic_cast<H*>(component.get());
            handler && component->isActiveAndEnabled()) {
            handlers.push_back(handler);
        }
    }
    return handlers;
}

// Starts at the object itself and climbs, so a press on a label inside a button reaches the
// button. An object whose handlers are all disabled is passed over.
template <class H>
SceneObject* NearestWith(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parent()) {
        if (!HandlersOn<H>(*o).empty()) {
            return o;
        }
    }
    return nullptr;
}

template <class H, class F>
void Send(const Ref<SceneObject>& target, F&& deliver) {
    if (SceneObject* object = target.Get()) {
        for (H* handler : HandlersOn<H>(*object)) {
            deliver(*handler);
        }
    }
}

class HitVisitor final : public UiVisitor {
public:
    explicit HitVisitor(glm::vec2 point) : point_(point) {}
    SceneObject* hit() const { return hit_; }

    void Enter(const UiNode& node) override {
        // The clip is tested as well as the rectangle, because a row scrolled out of its list
        // still has a screen rectangle but must not be hit.
        if (!node.raycastable || (node.clip && !node.clip->Contains(point_)) ||
            !node.screenRect.Contains(point_)) {
            return;
        }
        bool target = false;
        ForEachDrawable(node.object, [&](UiDrawable& d) { target = target || d.RaycastTarget(); });
        if (target) {
            // Drawing order: whatever is met later lies on top.
            hit_ = &node.object;
        }
    }

private:
    glm::vec2 point_;
    SceneObject* hit_ = nullptr;
};

// Paints nodes near the screen. For a 1920 by 1080 screen the kept area runs from (-1920, -1080)
// to (3840, 2160), and touching its edge is enough. The test covers one node only: the children of
// a skipped node are still walked and judged by themselves.
class DrawVisitor final : public UiVisitor {
public:
    // Objects entirely a screen or more away from it are not painted: nothing of them can show
    // (text overflowing its rectangle included), and far-off coordinates never reach the
    // rasteriser.
    explicit DrawVisitor(UiPainter& painter)
        : painter_(painter), near_{-painter.metrics().screen, 2.0f * painter.metrics().screen} {}

    void Enter(const UiNode& node) override {
        if (Shown(node)) {
            painter_.SetClip(node.clip);
            ForEachDrawable(node.object, [&](UiDrawable& d) { d.Paint(painter_, node); });
        }
    }
    void Leave(const UiNode& node) override {
        if (Shown(node)) {
            // The children may have left their own clip on the painter, so this node's clip is set
            // again.
            painter_.SetClip(node.clip);
            ForEachDrawable(node.object,
                            [&](UiDrawable& d) { d.PaintOverChildren(painter_, node); });
        }
    }

private:
    // A node faded out by its groups shows nothing either.
    bool Shown(const UiNode& node) const {
        // Written as a negated comparison so that a NaN alpha also counts as hidden.
        if (!(node.alpha > 0.0f)) {
            return false;
        }
        const UiRect& r = node.screenRect;
        return r.max.x >= near_.min.x && r.min.x <= near_.max.x && r.max.y >= near_.min.y &&
               r.min.y <= near_.max.y;
    }

    UiPainter& painter_;
    UiRect near_;
};

void Press(PressState& press, const PointerEvent& event, Ref<Component>& focus) {
    press = PressState{};
    press.active = true;
    press.pressCanvas = event.canvasPosition;
    press.lastCanvas = event.canvasPosition;
    SceneObject* hit = UiObjectAt(event.screenPosition);
    press.pressed = NearestWith<PointerHandler>(hit);
    press.dragTarget = NearestWith<DragHandler>(hit);
    // Focus stays only when the object that took the press is the one holding the focused
    // component. This happens before OnPointerDown, so a handler can set a new focus there and
    // keep it.
    if (focus && (!press.pressed || &focus->sceneObject() != press.pressed.Get())) {
        focus = nullptr;
    }
    Send<PointerHandler>(press.pressed, [&](PointerHandler& h) { h.OnPointerDown(event); });
}

void Move(PressState& press, const PointerEvent& event) {
    // With a press at (0, 0), a move to (12, 16) is 20 units and still a tap, while (18, 24) is 30
    // units and starts a drag. Without a drag target the press stays a tap however far it moves.
    if (!press.dragging && press.dragTarget &&
        glm::distance(event.canvasPosition, press.pressCanvas) >= kDragThreshold) {
        press.dragging = true;
        // The pressed object gets its up event but no click, and clearing the reference keeps
        // Release from sending either one later.
        Send<PointerHandler>(press.pressed, [&](PointerHandler& h) { h.OnPointerUp(event); });
        press.pressed = nullptr;
        Send<DragHandler>(press.dragTarget, [&](DragHandler& h) { h.OnBeginDrag(event); });
    }
    if (press.dragging && event.canvasPosition != press.lastCanvas) {
        Send<DragHandler>(press.dragTarget, [&](DragHandler& h) { h.OnDrag(event); });
    }
    press.lastCanvas = event.canvasPosition;
}

void Release(PressState& press, const PointerEvent& event) {
    if (press.dragging) {
        Send<DragHandler>(press.dragTarget, [&](DragHandler& h) { h.OnEndDrag(event); });
    } else if (press.pressed) {
        const Ref<SceneObject> pressed = press.pressed;
        Send<PointerHandler>(pressed, [&](PointerHandler& h) { h.OnPointerUp(event); });
        // A click needs the release to land on the same handler object as the press. If
        // OnPointerUp destroyed that object, Send finds nothing to call.
        if (NearestWith<PointerHandler>(UiObjectAt(event.screenPosition)) == pressed.Get()) {
            Send<PointerHandler>(pressed, [&](PointerHandler& h) { h.OnPointerClick(event); });
        }
    }
    press = PressState{};
}

}  // namespace

// A press and release within one tick run all three steps at once, so a quick tap still clicks. A
// release with no press before it is ignored.
void DispatchPointer(const PointerState& pointer) {
    State& state = TheState();
    const CanvasMetrics metrics = CanvasMetrics::ForScreen();
    const PointerEvent event{pointer.position, metrics.ToCanvas(pointer.position)};
    if (pointer.pressed) {
        Press(state.press, event, state.focus);
    }
    if (!state.press.active) {
        return;
    }
    Move(state.press, event);
    if (pointer.released) {
        Release(state.press, event);
    }
}

SceneObject* UiObjectAt(glm::vec2 screen) {
    HitVisitor visitor(screen);
    WalkUi(CanvasMetrics::ForScreen(), visitor);
    return visitor.hit();
}

bool PointerOverUi(glm::vec2 screen) {
    return UiObjectAt(screen) != nullptr;
}

void DrawUi(RenderBackend& backend) {
    const CanvasMetrics metrics = CanvasMetrics::For(glm::vec2(backend.OutputSize()));
    {
        // The painter's destructor sends the last shapes, so this scope must close before EndFrame
        // may drop textures.
        UiPainter painter(backend, metrics);
        DrawVisitor visitor(painter);
        WalkUi(metrics, visitor);
    }
    TextCache::Get().EndFrame();
    PixelTextureCache::Get().EndFrame();
}

void ReleaseUiTextures() {
    TextCache::Get().Clear();
    PixelTextureCache::Get().Clear();
}

Component* UiFocus() {
    Ref<Component>& focus = TheState().focus;
    // Focus is checked when it is read: a component that was disabled or hidden loses it for good,
    // even if it is enabled again later.
    if (focus && !focus->isActiveAndEnabled()) {
        focus = nullptr;
    }
    return focus.Get();
}

void SetUiFocus(Component* component) {
    TheState().focus = component;
}

}  // namespace engine
