#pragma once

#include "engine/app/FrameRenderer.h"

namespace engine {

class Application;
class Window;
class RenderBackend;
class WindowOverlay;

// The windowed run, one displayed frame at a time: pumps events, runs as many whole fixed
// ticks as real time asks for (at most a few per frame, so a stall never snowballs), and
// renders once. An overlay, when given, sees the events first and draws last. Everything it is
// given must outlive it.
class WindowedFrames {
public:
    WindowedFrames(Application& app, Window& window, RenderBackend& backend,
                   WindowOverlay* overlay = nullptr);
    // One frame; false once the player has closed the window (nothing else is done then).
    bool Step();

private:
    Application& app_;
    Window& window_;
    RenderBackend& backend_;
    WindowOverlay* overlay_;
    FrameRenderer renderer_;
    unsigned long long last_;
    double owed_ = 0.0;
};

// Steps WindowedFrames until the player closes the window.
void RunWindowed(Application& app, Window& window, RenderBackend& backend,
                 WindowOverlay* overlay = nullptr);

}  // namespace engine
