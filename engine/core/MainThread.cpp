#include "engine/core/MainThread.h"

#include <thread>

namespace engine {

namespace {
// Static initialisation runs on the thread that starts the program.
const std::thread::id g_mainThread = std::this_thread::get_id();
}  // namespace

bool IsMainThread() {
    return std::this_thread::get_id() == g_mainThread;
}

}  // namespace engine
