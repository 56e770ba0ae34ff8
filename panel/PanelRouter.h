#pragma once

union SDL_Event;

namespace inkguard {

// Where the panel's window was last drawn, in window points (what SDL's mouse events give).
struct PanelArea {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Covers(float x, float y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
};

// The panel as of its last drawn frame: where it is and what Dear ImGui wanted.
struct PanelFocus {
    bool visible = false;
    PanelArea area;
    // The pointer was over the panel, or holds a press that began on it.
    bool wantsPointer = false;
    // A field of the panel is being edited.
    bool wantsKeyboard = false;
};

// Where one window event goes.
struct PanelRoute {
    // The panel's own key: show or hide it.
    bool toggle = false;
    // Dear ImGui sees it (only while the panel is shown).
    bool panel = false;
    // The game's input sees it.
    bool game = true;
};

// Shares the window's events between the balance panel and the game. F1 and the backquote (with
// the backquote's text) belong to the panel and toggle it. While it is shown the panel sees
// every event. A press on the panel's area is the panel's: the area, not Dear ImGui's wish,
// decides, as that wish is a frame old and a click can come with the move that brought the
// pointer there. Moves and the wheel are the panel's while it wants the pointer or the pointer
// is over it; keys and text while a field is being edited. A press the game got keeps its moves
// and its release with the game wherever they happen, so no drawn line is left held; a press
// the panel got keeps its release from the game.
class PanelRouter {
public:
    PanelRoute Route(const SDL_Event& event, const PanelFocus& focus);

private:
    bool gameHoldsPointer_ = false;
};

}  // namespace inkguard
