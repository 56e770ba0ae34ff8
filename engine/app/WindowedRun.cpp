#include "engine/app/WindowedRun.h"

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/app/WindowOverlay.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {
// Past this many ticks in one frame the game slows down instead of freezing to catch up.
constexpr int kMaxTicksPerFrame = 5;
}  // namespace

WindowedFrames::WindowedFrames(Application& app, Window& window, RenderBackend& backend,
                               WindowOverlay* overlay)
    : app_(app),
      window_(window),
      backend_(backend),
      overlay_(overlay),
      last_(SDL_GetPerformanceCounter()) {}

bool WindowedFrames::Step() {
    Window::EventFilter toGame;
    if (overlay_) {
        toGame = [this](const SDL_Event& event) { return overlay_->PassesToGame(event); };
    }
    if (!window_.PumpEvents(Input::queue(), toGame)) {
        return false;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    owed_ += static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    int ticks = 0;
    while (owed_ >= Clock::kFixedStep && ticks < kMaxTicksPerFrame) {
        app_.Tick();
        owed_ -= Clock::kFixedStep;
        ++ticks;
    }
    if (ticks == kMaxTicksPerFrame) {
        owed_ = 0.0;
    }
    renderer_.Draw(backend_);
    if (overlay_) {
        overlay_->Draw();
    }
    backend_.Present();
#if !defined(__EMSCRIPTEN__)
    if (ticks == 0) {
        // Nothing owed yet: give the processor back instead of spinning. (The browser paces a
        // page's frames itself.)
        SDL_Delay(1);
    }
#endif
    return true;
}

void RunWindowed(Application& app, Window& window, RenderBackend& backend, WindowOverlay* overlay) {
    WindowedFrames frames(app, window, backend, overlay);
    while (frames.Step()) {
    }
}

}  // namespace engine
