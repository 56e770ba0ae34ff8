#pragma once

#include <glm/glm.hpp>

namespace engine {

// Where the pointer is for one event: screen pixels (y down) and canvas units (y up).
struct PointerEvent {
    glm::vec2 screenPosition{0.0f};
    glm::vec2 canvasPosition{0.0f};
};

// Implemented by behaviours that take presses. The topmost hit UI object gets the event, or
// the nearest of its parents with an enabled handler; every enabled handler on that object
// receives it. A click is a press and a release on the same object with no drag in between.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    // The press ended: released anywhere, or turned into a drag.
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
};

// Implemented by behaviours that follow a moving press (a scrolling list). A press that moves
// far enough goes to the nearest object with a drag handler from the pressed object up, and
// is then no longer a click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
