#include "engine/app/WindowedRun.h"

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/app/FrameRenderer.h"
#include "engine/app/WindowOverlay.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {
// Past this many ticks in one frame the game slows down instead of freezing to catch up.
constexpr int kMaxTicksPerFrame = 5;
}  // namespace

void RunWindowed(Application& app, Window& window, RenderBackend& backend, WindowOverlay* overlay) {
    FrameRenderer renderer;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double owed = 0.0;
    Window::EventFilter toGame;
    if (overlay) {
        toGame = [overlay](const SDL_Event& event) { return overlay->PassesToGame(event); };
    }
    while (window.PumpEvents(Input::queue(), toGame)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        owed += static_cast<double>(now - last) / frequency;
        last = now;
        int ticks = 0;
        while (owed >= Clock::kFixedStep && ticks < kMaxTicksPerFrame) {
            app.Tick();
            owed -= Clock::kFixedStep;
            ++ticks;
        }
        if (ticks == kMaxTicksPerFrame) {
            owed = 0.0;
        }
        renderer.Draw(backend);
        if (overlay) {
            overlay->Draw();
        }
        backend.Present();
        if (ticks == 0) {
            // Nothing owed yet: give the processor back instead of spinning.
            SDL_Delay(1);
        }
    }
}

}  // namespace engine
