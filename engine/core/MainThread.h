#pragma once

namespace engine {

// Whether the caller runs on the main thread: the thread that started the program, which runs
// the tick, the scenes and every callback of the engine. Any thread; costs a thread id compare.
bool IsMainThread();

}  // namespace engine
