#pragma once

#include <memory>

#include "engine/app/WindowOverlay.h"
#include "panel/PanelRouter.h"

struct SDL_Renderer;
struct SDL_Window;
struct ImGuiContext;

namespace inkguard {

// The balance panel in the window: a Dear ImGui window over the game, drawn with the game's own
// SDL renderer, hidden until F1 or the backquote shows it (the same key hides it). While shown
// it shares the window's events with the game as PanelRouter says. Windowed runs only: nothing
// else ever makes a Dear ImGui context. One at a time.
class BalanceOverlay final : public engine::WindowOverlay {
public:
    // Null, with one error logged, when Dear ImGui cannot start on this window and renderer;
    // the game then plays without the panel. Both must outlive the overlay.
    static std::unique_ptr<BalanceOverlay> Create(SDL_Window& window, SDL_Renderer& renderer);
    ~BalanceOverlay() override;
    BalanceOverlay(const BalanceOverlay&) = delete;
    BalanceOverlay& operator=(const BalanceOverlay&) = delete;

    bool PassesToGame(const SDL_Event& event) override;
    void Draw() override;

private:
    explicit BalanceOverlay(ImGuiContext* context) : context_(context) {}
    PanelFocus Focus() const;

    ImGuiContext* context_;
    PanelRouter router_;
    bool visible_ = false;
    PanelArea area_;
};

}  // namespace inkguard
