#include "engine/platform/Haptics.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

namespace {

constexpr Uint16 kFullStrength = 0xFFFF;

struct HapticsState {
    bool controllersOn = false;
    SDL_GameController* controller = nullptr;
    std::uint64_t requests = 0;
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

// The first connected controller, opened on demand so one plugged in later is found too.
SDL_GameController* Controller() {
    HapticsState& state = State();
    if (!state.controllersOn) {
        return nullptr;
    }
    if (state.controller && SDL_GameControllerGetAttached(state.controller)) {
        return state.controller;
    }
    if (state.controller) {
        SDL_GameControllerClose(state.controller);
        state.controller = nullptr;
    }
    for (int index = 0; index < SDL_NumJoysticks() && !state.controller; ++index) {
        if (SDL_IsGameController(index)) {
            state.controller = SDL_GameControllerOpen(index);
        }
    }
    return state.controller;
}

#if defined(__EMSCRIPTEN__)
EM_JS(void, VibrateDevice, (int milliseconds), {
    if (typeof navigator != "undefined" && navigator.vibrate) {
        navigator.vibrate(milliseconds);
    }
});
#endif

void Rumble(Uint16 strength, std::int64_t milliseconds) {
#if defined(__EMSCRIPTEN__)
    // A phone's browser buzzes the phone itself (where it can: navigator.vibrate), for a run
    // in the page only, as a desktop buzzes a controller only for a windowed run.
    if (State().controllersOn) {
        const int length =
            strength == 0 ? 0 : static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, 10'000));
        VibrateDevice(length);
    }
#endif
    if (SDL_GameController* controller = Controller()) {
        const auto duration =
            std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<Uint32>::max());
        // A controller without rumble says so; that is not worth a log line per buzz.
        SDL_GameControllerRumble(controller, strength, strength, static_cast<Uint32>(duration));
    }
}

}  // namespace

bool Haptics::UseControllers() {
    HapticsState& state = State();
    if (state.controllersOn) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("Game controllers are unavailable ({}); vibration does nothing",
                     SDL_GetError());
        return false;
    }
    state.controllersOn = true;
    return true;
}

void Haptics::Shutdown() {
    HapticsState& state = State();
    if (state.controller) {
        SDL_GameControllerClose(state.controller);
        state.controller = nullptr;
    }
    if (state.controllersOn) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        state.controllersOn = false;
    }
}

void Haptics::Vibrate(std::int64_t milliseconds) {
    milliseconds = std::max<std::int64_t>(milliseconds, 0);
    ++State().requests;
    Trace::Emit("vibration", {{"milliseconds", milliseconds}});
    Rumble(kFullStrength, milliseconds);
}

void Haptics::Cancel() {
    Rumble(0, 0);
}

std::uint64_t Haptics::RequestCount() {
    return State().requests;
}

void Haptics::ResetRequestCount() {
    State().requests = 0;
}

}  // namespace engine
