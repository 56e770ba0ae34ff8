// How the window's events are shared between the balance panel and the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <ostream>
#include <string>

#include "panel/PanelRouter.h"

namespace {

using inkguard::PanelFocus;
using inkguard::PanelRoute;
using inkguard::PanelRouter;

// A nonzero repeat marks the key-down events that SDL sends while a key is held, as opposed to the
// first press.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// At most size - 1 bytes are copied into the zeroed event, so the last byte stays zero and the
// text is terminated even when strncpy fills the rest. Longer text would be cut without notice.
SDL_Event Text(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

// The panel's window is the square from (0, 0) to (100, 100); kOn is inside, kOff outside.
constexpr inkguard::PanelArea kArea{0.0f, 0.0f, 100.0f, 100.0f};
// Used for both x and y, so the points are (50, 50) and (300, 300).
constexpr int kOn = 50;
constexpr int kOff = 300;

// The type tells a press from a release; one number serves as both coordinates, which keeps every
// point on the area's diagonal.
SDL_Event Button(Uint32 type, int at, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = at;
    event.button.y = at;
    return event;
}

// The motion's button state stays zero even in the middle of a stroke, so the event itself does
// not tell the router that a button is held. That has to come from the press routed before it.
SDL_Event Motion(int at) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = at;
    event.motion.y = at;
    return event;
}

// An event with neither a position nor a key, so neither the area nor the focus can claim it for
// one side.
SDL_Event Resize() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    return event;
}

// Both wishes are set although the panel is hidden, so the rows using this focus also show that a
// hidden panel's wishes count for nothing.
constexpr PanelFocus kHidden{false, kArea, true, true};
constexpr PanelFocus kShown{true, kArea, false, false};
// Dear ImGui's wishes as of the last frame.
constexpr PanelFocus kWantsPointer{true, kArea, true, false};
// With a field being edited both wishes are on, which is the hardest case for the toggle key: it
// must still toggle and not be typed.
constexpr PanelFocus kEditing{true, kArea, true, true};

// One event on a fresh router, with what the panel wanted, and where it goes.
struct RouteCase {
    const char* name;
    SDL_Event event;
    PanelFocus focus;
    // In the rows where this is true, panel and game are both false: the toggle key is used up by
    // the toggle.
    bool toggle;
    // Independent of game: both are true for a press beside the panel, and both are false for a
    // held toggle key.
    bool panel;
    bool game;

    // GoogleTest finds this by argument lookup and prints the name; without it a failure would
    // show the bytes of the whole row, SDL_Event included.
    friend void PrintTo(const RouteCase& row, std::ostream* out) { *out << row.name; }
};

class PanelRouteTest : public ::testing::TestWithParam<RouteCase> {};

// The router remembers who got a press, so each row makes its own and no stroke carries over from
// another row.
TEST_P(PanelRouteTest, GoesWhereTheTableSays) {
    const RouteCase& row = GetParam();
    PanelRouter router;
    const PanelRoute route = router.Route(row.event, row.focus);
    EXPECT_EQ(route.toggle, row.toggle);
    EXPECT_EQ(route.panel, row.panel);
    EXPECT_EQ(route.game, row.game);
}

// Presses and motions follow different rules. With kWantsPointer, a press at 300 still reaches the
// game, since the position decides, while a motion at 300 stays with the panel, since last frame's
// wish counts too. The backquote also arrives as a text event of its own, which must reach neither
// side once its key-down has toggled the panel.
INSTANTIATE_TEST_SUITE_P(
    Events, PanelRouteTest,
    ::testing::Values(
        RouteCase{"F1TogglesWhenHidden", Key(SDLK_F1), kHidden, true, false, false},
        RouteCase{"BackquoteTogglesWhileEditing", Key(SDLK_BACKQUOTE), kEditing, true, false,
                  false},
        RouteCase{"HeldToggleKeyRepeatsNothing", Key(SDLK_F1, 1), kShown, false, false, false},
        RouteCase{"BackquoteTextIsNobodys", Text("`"), kShown, false, false, false},
        RouteCase{"HiddenPanelSeesNothing", Button(SDL_MOUSEBUTTONDOWN, kOn), kHidden, false, false,
                  true},
        RouteCase{"HiddenPanelLeavesKeysToTheGame", Key(SDLK_a), kHidden, false, false, true},
        RouteCase{"PressOnThePanelIsItsOwn", Button(SDL_MOUSEBUTTONDOWN, kOn), kShown, false, true,
                  false},
        RouteCase{"PressBesideThePanelIsTheGames", Button(SDL_MOUSEBUTTONDOWN, kOff), kShown, false,
                  true, true},
        RouteCase{"PressBesideIsTheGamesWhateverTheLastFrameWanted",
                  Button(SDL_MOUSEBUTTONDOWN, kOff), kWantsPointer, false, true, true},
        RouteCase{"RightPressOnThePanelIsItsOwn",
                  Button(SDL_MOUSEBUTTONDOWN, kOn, SDL_BUTTON_RIGHT), kShown, false, true, false},
        RouteCase{"MotionOnThePanelIsItsOwn", Motion(kOn), kShown, false, true, false},
        RouteCase{"MotionThePanelWantsIsItsOwn", Motion(kOff), kWantsPointer, false, true, false},
        RouteCase{"MotionBesideThePanelIsTheGames", Motion(kOff), kShown, false, true, true},
        RouteCase{"TypingIntoAFieldIsItsOwn", Text("4"), kEditing, false, true, false},
        RouteCase{"KeysWhileEditingAreItsOwn", Key(SDLK_BACKSPACE), kEditing, false, true, false},
        RouteCase{"TextWithoutAFieldIsTheGames", Text("4"), kWantsPointer, false, true, true},
        RouteCase{"ResizeReachesBoth", Resize(), kEditing, false, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Ownership is settled by the press and lasts until the release, whatever the position and the
// wishes say in between. The first step is an ASSERT because the others mean nothing unless the
// game really got the press.
TEST(PanelRouterTest, APressTheGameGotKeepsItsMovesAndReleaseWithTheGame) {
    PanelRouter router;
    ASSERT_TRUE(router.Route(Button(SDL_MOUSEBUTTONDOWN, kOff), kShown).game);
    // The stroke goes on over the panel, which now says it wants the pointer.
    EXPECT_TRUE(router.Route(Motion(kOn), kWantsPointer).game);
    // The release goes to the game and ends its hold, so the very same motion that the game
    // received during the stroke is kept from it on the next line.
    EXPECT_TRUE(router.Route(Button(SDL_MOUSEBUTTONUP, kOn), kWantsPointer).game);
    EXPECT_FALSE(router.Route(Motion(kOn), kWantsPointer).game) << "the stroke is over";
}

// By position alone the point at 300 belongs to the game, as a press there does. The release is
// withheld because the game never saw the press that goes with it and would get an unmatched
// button-up.
TEST(PanelRouterTest, APressThePanelGotKeepsItsReleaseFromTheGame) {
    PanelRouter router;
    ASSERT_FALSE(router.Route(Button(SDL_MOUSEBUTTONDOWN, kOn), kShown).game);
    // Let go off the panel, after dragging the window or a field's selection.
    EXPECT_FALSE(router.Route(Button(SDL_MOUSEBUTTONUP, kOff), kShown).game);
}

// The press lands inside the area but goes to the game because the panel is hidden. By the release
// the focus is kShown, and the same point would now be the panel's; the remembered press has to
// win, or the game would be left with a button that never comes up.
TEST(PanelRouterTest, AStrokeBegunWhileHiddenEndsInTheGameAfterTheToggle) {
    PanelRouter router;
    ASSERT_TRUE(router.Route(Button(SDL_MOUSEBUTTONDOWN, kOn), kHidden).game);
    ASSERT_TRUE(router.Route(Key(SDLK_F1), kHidden).toggle);
    EXPECT_TRUE(router.Route(Button(SDL_MOUSEBUTTONUP, kOn), kShown).game);
}

}  // namespace
