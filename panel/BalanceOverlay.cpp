/*
 * Owns the Dear ImGui context and its two SDL backends, and joins the event router to the panel
 * view. Create starts them and the destructor ends them in reverse. In between, PassesToGame
 * routes each event by the panel area and capture flags left from the last drawn frame, and Draw
 * builds the next frame and renews both.
 */
#include "panel/BalanceOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/DebugDraw.h"
#include "panel/BalancePanelView.h"

namespace inkguard {

std::unique_ptr<BalanceOverlay> BalanceOverlay::Create(SDL_Window& window, SDL_Renderer& renderer) {
    ImGuiContext* context = ImGui::CreateContext();
    // Its layout would otherwise be written as imgui.ini into whatever folder the game started in.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForSDLRenderer(&window)) {
        engine::Log::Error("The balance panel cannot start: Dear ImGui refuses the window");
        ImGui::DestroyContext(context);
        return nullptr;
    }
    if (!ImGui_ImplSDLRenderer_Init(&renderer)) {
        engine::Log::Error("The balance panel cannot start: Dear ImGui refuses the renderer");
        // The platform backend is already running here, so it is shut down before its context
        // goes.
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(context);
        return nullptr;
    }
    return std::unique_ptr<BalanceOverlay>(new BalanceOverlay(context));
}

BalanceOverlay::~BalanceOverlay() {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

PanelFocus BalanceOverlay::Focus() const {
    const ImGuiIO& io = ImGui::GetIO();
    return {visible_, area_, io.WantCaptureMouse, io.WantCaptureKeyboard || io.WantTextInput};
}

bool BalanceOverlay::PassesToGame(const SDL_Event& event) {
    // Focus is read before the toggle, so the key that shows the panel is itself routed as if the
    // panel were hidden.
    const PanelRoute route = router_.Route(event, Focus());
    if (route.toggle) {
        visible_ = !visible_;
    }
    if (route.panel) {
        ImGui_ImplSDL2_ProcessEvent(&event);
    }
    return route.game;
}

void BalanceOverlay::Draw() {
    if (!visible_) {
        return;
    }
    // The backends supply what ImGui::NewFrame reads, such as display size and elapsed time, so
    // they come first.
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    area_ = DrawBalancePanel(engine::FindObjectOfType<DebugDraw>());
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace inkguard
