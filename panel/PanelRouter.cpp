/*
 * Decides for one SDL event at a time whether the panel, the game, both or neither gets it. Route
 * begins with the game seeing the event and the panel seeing it if shown, then narrows this by
 * event type. gameHoldsPointer_ is the one thing kept between calls: it ties a left press to its
 * later moves and release, so events must be routed in the order they happened.
 */
#include "panel/PanelRouter.h"

#include <SDL.h>

#include <string_view>

namespace inkguard {

namespace {

bool IsToggleKey(SDL_Keycode key) {
    return key == SDLK_F1 || key == SDLK_BACKQUOTE;
}

bool OnPanel(const PanelFocus& focus, int x, int y) {
    return focus.visible && focus.area.Covers(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

PanelRoute PanelRouter::Route(const SDL_Event& event, const PanelFocus& focus) {
    PanelRoute route;
    route.panel = focus.visible;
    switch (event.type) {
        case SDL_KEYDOWN:
            if (IsToggleKey(event.key.keysym.sym)) {
                // A held key repeats; only its first press toggles.
                route.toggle = event.key.repeat == 0;
                route.panel = false;
                route.game = false;
                return route;
            }
            route.game = !(focus.visible && focus.wantsKeyboard);
            return route;
        case SDL_KEYUP:
            route.game = !(focus.visible && focus.wantsKeyboard);
            return route;
        case SDL_TEXTINPUT:
            // The backquote's press also arrives as text; let through, it would type itself into a
            // field being edited.
            if (std::string_view(event.text.text) == "`") {
                route.panel = false;
                route.game = false;
                return route;
            }
            route.game = !(focus.visible && focus.wantsKeyboard);
            return route;
        case SDL_MOUSEBUTTONDOWN:
            route.game = !OnPanel(focus, event.button.x, event.button.y);
            if (event.button.button == SDL_BUTTON_LEFT && route.game) {
                gameHoldsPointer_ = true;
            }
            return route;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                // A release follows its press, not the pointer: a line begun in the game and let
                // go over the panel still ends for the game.
                route.game = gameHoldsPointer_ || !focus.visible;
                gameHoldsPointer_ = false;
                return route;
            }
            route.game = !OnPanel(focus, event.button.x, event.button.y);
            return route;
        case SDL_MOUSEMOTION:
            route.game = gameHoldsPointer_ ||
                         !(focus.visible &&
                           (focus.wantsPointer || OnPanel(focus, event.motion.x, event.motion.y)));
            return route;
        case SDL_MOUSEWHEEL:
            // No position is tested for the wheel, so the panel's wish from its last frame
            // decides.
            route.game = gameHoldsPointer_ || !(focus.visible && focus.wantsPointer);
            return route;
        default:
            return route;
    }
}

}  // namespace inkguard
