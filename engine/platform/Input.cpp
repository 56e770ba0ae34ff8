/*
 * Gathers pointer, text and key reports as they come and turns them into one fixed state per tick.
 * BeginTick must run once per tick before game code reads Input, which looks at a single shared
 * queue.
 */
#include "engine/platform/Input.h"

namespace engine {

void InputQueue::PointerDown(glm::vec2 position) {
    position_ = position;
    // A repeated down without an up between is not a new press.
    if (!down_) {
        down_ = true;
        pendingPress_ = true;
    }
}

void InputQueue::PointerMove(glm::vec2 position) {
    position_ = position;
}

void InputQueue::PointerUp(glm::vec2 position) {
    position_ = position;
    if (down_) {
        down_ = false;
        pendingRelease_ = true;
    }
}

void InputQueue::Text(const std::string& utf8) {
    pendingText_ += utf8;
}

void InputQueue::Key(int keycode) {
    pendingKeys_.push_back(keycode);
}

void InputQueue::BeginTick() {
    pointer_.position = position_;
    pointer_.pressed = pendingPress_;
    pointer_.released = pendingRelease_;
    // A tap that starts and ends between two ticks leaves down_ false, yet counts as held for one
    // tick.
    pointer_.held = down_ || (pendingPress_ && pendingRelease_);
    pendingPress_ = false;
    pendingRelease_ = false;
    tickText_ = std::move(pendingText_);
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    pendingText_.clear();
    tickKeys_ = std::move(pendingKeys_);
    pendingKeys_.clear();
}

namespace {
InputQueue& TheQueue() {
    static InputQueue queue;
    return queue;
}
}  // namespace

InputQueue& Input::queue() {
    return TheQueue();
}
const PointerState& Input::pointer() {
    return TheQueue().pointer();
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && pointer().pressed;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && pointer().held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && pointer().released;
}
glm::vec2 Input::mousePosition() {
    return pointer().position;
}

}  // namespace engine
