/*
 * Opens the SDL window and turns SDL's events into reports for the input queue. Open starts SDL's
 * video and gives Screen its first size; PumpEvents then empties the event queue and updates that
 * size when the window changes. Pointer positions go through ToDrawable, so they are in the same
 * pixels as Screen.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

// SDL counts starts and stops per subsystem, so the same flags must be used to start and to quit.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// SDL falls back to these when no X11 or Wayland display answers. A window there is never
// seen, yet the game would play on in it, its renderer busy on every core.
bool ShowsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, glm::ivec2 size) {
    // From here on, each failed exit must quit the subsystems itself; once a Window exists, its
    // destructor does that.
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Error("No display for the window: {}", SDL_GetError());
        return nullptr;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (ShowsNothing(driver)) {
        Log::Error(
            "No display for the window: SDL's \"{}\" video driver shows nothing (no X11 or "
            "Wayland display was found)",
            driver);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                         size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error("Cannot open the window: {}", SDL_GetError());
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<Window> opened(new Window(window));
    const glm::ivec2 drawable = opened->drawableSize();
    // The drawable may have more pixels than the points asked for, so Screen takes the real size.
    Screen::SetSize(drawable.x, drawable.y);
    return opened;
}

Window::~Window() {
    // The window must go before the video subsystem it belongs to.
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {w, h};
}

// SDL gives mouse positions in window points. With a window of 540 by 960 and a drawable of 1080
// by 1920, (100, 200) becomes (200, 400). A window without a size would mean dividing by zero, so
// the position passes unchanged.
glm::vec2 Window::ToDrawable(int x, int y) const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const glm::vec2 drawable(drawableSize());
    if (w <= 0 || h <= 0) {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    return {static_cast<float>(x) * drawable.x / static_cast<float>(w),
            static_cast<float>(y) * drawable.y / static_cast<float>(h)};
}

bool Window::PumpEvents(InputQueue& input, const EventFilter& toGame) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The filter never sees a quit. Whatever it rejects is dropped whole, window events too,
        // so a filter that turns away size changes leaves Screen at its old size.
        if (event.type != SDL_QUIT && toGame && !toGame(event)) {
            continue;
        }
        switch (event.type) {
            case SDL_QUIT:
                // The loop goes on after a quit, so events queued behind it are still handled.
                open = false;
                break;
            case SDL_WINDOWEVENT:
                // Sent for every change of size, also one made by the program, unlike
                // SDL_WINDOWEVENT_RESIZED.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    const glm::ivec2 drawable = drawableSize();
                    Screen::SetSize(drawable.x, drawable.y);
                }
                break;
            // Touches arrive here too, as SDL turns the first finger into the left button.
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    input.PointerDown(ToDrawable(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    input.PointerUp(ToDrawable(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                input.PointerMove(ToDrawable(event.motion.x, event.motion.y));
                break;
            case SDL_TEXTINPUT:
                input.Text(event.text.text);
                break;
            case SDL_KEYDOWN:
                // SDL repeats this event while a key is held, so one long press can queue the same
                // key several times. Typed characters come separately, as SDL_TEXTINPUT.
                input.Key(event.key.keysym.sym);
                break;
            default:
                break;
        }
    }
    return open;
}

}  // namespace engine
