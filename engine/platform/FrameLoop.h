#pragma once

#include <functional>

namespace engine {

// Calls `frame` once per displayed frame until it returns false. On the desktop the calls come
// from this loop and RunFrames returns when it ends. In the browser a page must hand control
// back after every frame, so each call comes from the page's own animation frame and RunFrames
// returns at once: whatever `frame` uses must live in it (its captures), not in the caller.
void RunFrames(std::function<bool()> frame);

}  // namespace engine
