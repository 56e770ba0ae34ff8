#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

class InputQueue;

// The game's one window: portrait, resizable, high-DPI aware. Pumps the platform's events
// into the input queue; mouse and touch both act as the pointer (touches arrive as the
// primary mouse button), in drawable pixels.
class Window {
public:
    // Opens a window of `size` points. Null, with one line logged, when there is no display:
    // SDL's video fails to start, or finds only a driver that shows nothing (offscreen, dummy).
    static std::unique_ptr<Window> Open(const std::string& title, glm::ivec2 size);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Sees an event before the game; the game's input gets it only when this returns true.
    using EventFilter = std::function<bool(const SDL_Event&)>;
    // Moves pending events into `input`, those `toGame` passes when it is given; returns false
    // once the player closed the window (whatever the filter says).
    bool PumpEvents(InputQueue& input, const EventFilter& toGame = {});
    // Size of the drawing surface in pixels (larger than the window on high-DPI screens).
    glm::ivec2 drawableSize() const;
    SDL_Window& handle() { return *window_; }

private:
    explicit Window(SDL_Window* window) : window_(window) {}
    glm::vec2 ToDrawable(int x, int y) const;

    SDL_Window* window_;
};

}  // namespace engine
