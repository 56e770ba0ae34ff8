#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/services/SingletonMono.h"

namespace Tamsel {

// Hands work from any thread to the main thread. The queue lives for the whole program: work
// queued while no dispatcher exists waits until one does. The dispatcher behaviour empties the
// queue in its frame tick, in arrival order; work queued while it empties (by the work itself,
// or by another thread) runs in the same tick. The queue's lock is never held while queued work
// runs, so work may queue more, and a thread blocked in Enqueue never waits on the main thread.
class MainThreadDispatcher : public SingletonMono<MainThreadDispatcher> {
public:
    // Any thread. Runs `action` on the main thread in a dispatcher tick.
    static void Enqueue(std::function<void()> action);
    // Any thread. Starts `routine` on the dispatcher behaviour in a dispatcher tick: it runs to
    // its first wait at once, then belongs to the dispatcher.
    static void Enqueue(engine::Routine routine);
    // Any thread. As Enqueue(action), skipped when `target` has been destroyed by the time it
    // would run. The Ref is made on the main thread; only copies of it may cross threads, and
    // it is read on the main thread only.
    template <class T>
    static void Enqueue(engine::Ref<T> target, std::function<void()> action) {
        Push(std::move(action), [target] { return static_cast<bool>(target); });
    }

    // Work waiting now; any thread.
    static std::size_t Pending();

protected:
    void Update() override;

private:
    static void Push(std::function<void()> action, std::function<bool()> alive);
    static void Push(engine::Routine routine);
};

}  // namespace Tamsel
