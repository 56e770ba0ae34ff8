#include "engine/platform/FrameLoop.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)

namespace {

void OneFrame(void* held) {
    auto& frame = *static_cast<std::function<bool()>*>(held);
    if (!frame()) {
        // The page stays; the frame's captures are kept rather than destroyed from inside it.
        emscripten_cancel_main_loop();
    }
}

}  // namespace

void RunFrames(std::function<bool()> frame) {
    // Paced by the browser's animation frames (0), returning to the caller now (false).
    emscripten_set_main_loop_arg(OneFrame, new std::function<bool()>(std::move(frame)), 0, false);
}

#else

void RunFrames(std::function<bool()> frame) {
    while (frame()) {
    }
}

#endif

}  // namespace engine
