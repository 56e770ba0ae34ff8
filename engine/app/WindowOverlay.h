#pragma once

union SDL_Event;

namespace engine {

// Something a windowed run shows over the game, such as a developer's panel: it sees each of
// the window's events before the game does, and draws over each finished frame just before the
// frame is shown. Headless runs have none.
class WindowOverlay {
public:
    virtual ~WindowOverlay() = default;
    // Whether the game gets `event` too; false keeps it from the game's input.
    virtual bool PassesToGame(const SDL_Event& event) = 0;
    // Draws with the window's renderer over what the game drew.
    virtual void Draw() = 0;
};

}  // namespace engine
