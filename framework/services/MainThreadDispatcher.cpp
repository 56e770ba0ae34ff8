#include "framework/services/MainThreadDispatcher.h"

#include <deque>
#include <mutex>
#include <utility>

#include "engine/core/Trace.h"

namespace Tamsel {

namespace {

struct Queued {
    engine::Routine routine;
    // Empty: always runs.
    std::function<bool()> alive;
};

// Made once for the whole program and never destroyed, so worker threads that outlive the
// scenes (or the end of main) can still queue safely.
struct Queue {
    std::mutex lock;
    std::deque<Queued> items;
};

Queue& TheQueue() {
    static Queue* queue = new Queue;
    return *queue;
}

}  // namespace

engine::Routine MainThreadDispatcher::RunThenWait(std::function<void()> action) {
    action();
    co_await engine::Wait::NextFrame{};
}

void MainThreadDispatcher::Push(engine::Routine routine, std::function<bool()> alive) {
    Queue& queue = TheQueue();
    const std::lock_guard<std::mutex> hold(queue.lock);
    queue.items.push_back(Queued{std::move(routine), std::move(alive)});
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    Push(RunThenWait(std::move(action)), {});
}

void MainThreadDispatcher::Enqueue(engine::Routine routine) {
    Push(std::move(routine), {});
}

std::size_t MainThreadDispatcher::Pending() {
    Queue& queue = TheQueue();
    const std::lock_guard<std::mutex> hold(queue.lock);
    return queue.items.size();
}

void MainThreadDispatcher::Update() {
    Queue& queue = TheQueue();
    int ran = 0;
    int skipped = 0;
    for (;;) {
        std::deque<Queued> batch;
        {
            const std::lock_guard<std::mutex> hold(queue.lock);
            batch.swap(queue.items);
        }
        if (batch.empty()) {
            break;
        }
        for (Queued& item : batch) {
            if (item.alive && !item.alive()) {
                ++skipped;
                continue;
            }
            StartRoutine(std::move(item.routine));
            ++ran;
        }
    }
    if (ran + skipped > 0) {
        engine::Trace::Emit("dispatch", {{"ran", ran}, {"skipped", skipped}});
    }
}

}  // namespace Tamsel
