#pragma once

namespace engine {

class Application;
class Window;
class RenderBackend;
class WindowOverlay;

// The windowed frame loop: pumps events, runs as many whole fixed ticks as real time asks
// for (at most a few per frame, so a stall never snowballs), and renders once per displayed
// frame. An overlay, when given, sees the events first and draws last. Returns when the
// player closes the window.
void RunWindowed(Application& app, Window& window, RenderBackend& backend,
                 WindowOverlay* overlay = nullptr);

}  // namespace engine
