#pragma once

#include <chrono>
#include <functional>

// Whether this build runs work on threads of its own, and where work goes when it does not.
// The page is single-threaded (a browser shares memory between threads only on a cross-origin
// isolated page), so what a desktop build hands to a worker thread runs there on the main
// thread instead, never blocking the page: at once for a worker that only relays (the ad
// network stand-in), or after its delay from the tick's poll (RunDue).
namespace engine::Background {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

// Runs `work` on the main thread at the first RunDue at least `delay` after now. `owner` names
// who may Cancel it. Main thread; meant for builds without threads.
void After(const void* owner, std::chrono::milliseconds delay, std::function<void()> work);
// Drops the owner's work not yet run; it never runs. Main thread.
void Cancel(const void* owner);
// Runs the work whose time has come, in the order it is due. Called once per tick by the engine
// (beside Http::Poll); tests without a tick may call it. Main thread.
void RunDue();
// Work waiting.
std::size_t Pending();

}  // namespace engine::Background
