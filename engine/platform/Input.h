#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

// The primary pointer (mouse button 0, or a finger) and typed text, as seen by one tick.
// Screen positions are pixels from the top-left corner of the output, y down.
struct PointerState {
    glm::vec2 position{0.0f};
    // Went down during this tick.
    bool pressed = false;
    // Is down at the end of this tick's input (including the tick it went down).
    bool held = false;
    // Went up during this tick.
    bool released = false;
};

// What the platform (window events or a headless script) reports between two ticks; the
// application folds it into the next tick's state.
class InputQueue {
public:
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void Text(const std::string& utf8);
    void Key(int keycode);

    // Starts a tick: this tick's state from the reports since the last one. A press and
    // release within one tick both count.
    void BeginTick();
    const PointerState& pointer() const { return pointer_; }
    // Text typed and keys pressed during this tick (SDL keycodes).
    const std::string& text() const { return tickText_; }
    const std::vector<int>& keys() const { return tickKeys_; }

private:
    PointerState pointer_;
    glm::vec2 position_{0.0f};
    bool down_ = false;
    bool pendingPress_ = false;
    bool pendingRelease_ = false;
    std::string pendingText_;
    std::string tickText_;
    std::vector<int> pendingKeys_;
    std::vector<int> tickKeys_;
};

// The current tick's input, as game code reads it (mouse button 0 is the pointer). Each
// Application starts it afresh.
namespace Input {
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
glm::vec2 mousePosition();
const PointerState& pointer();
InputQueue& queue();
}  // namespace Input

}  // namespace engine
