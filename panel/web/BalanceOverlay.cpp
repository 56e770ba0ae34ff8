// The page has no balance panel: Dear ImGui is not built for the browser, and the panel is a
// developer's tool of the desktop window. The probe still drives the tuning by name.
#include "panel/BalanceOverlay.h"

#include "engine/core/Log.h"

namespace inkguard {

std::unique_ptr<BalanceOverlay> BalanceOverlay::Create(SDL_Window&, SDL_Renderer&) {
    engine::Log::Info("The balance panel is not part of the browser build");
    return nullptr;
}

BalanceOverlay::~BalanceOverlay() = default;

bool BalanceOverlay::PassesToGame(const SDL_Event&) {
    return true;
}

void BalanceOverlay::Draw() {}

}  // namespace inkguard
