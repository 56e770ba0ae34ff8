#pragma once

namespace engine {

class Application;
class Window;
class RenderBackend;

// The windowed frame loop: pumps events, runs as many whole fixed ticks as real time asks
// for (at most a few per frame, so a stall never snowballs), and renders once per displayed
// frame. Returns when the player closes the window.
void RunWindowed(Application& app, Window& window, RenderBackend& backend);

}  // namespace engine
