#include "framework/services/MainThreadDispatcher.h"

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/Trace.h"

namespace Tamsel {

namespace {

// One piece of work: an action, or a routine to start.
struct Queued {
    std::function<void()> action;
    std::optional<engine::Routine> routine;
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

void MainThreadDispatcher::Push(std::function<void()> action, std::function<bool()> alive) {
    Queue& queue = TheQueue();
    const std::lock_guard<std::mutex> hold(queue.lock);
    queue.items.push_back(Queued{std::move(action), std::nullopt, std::move(alive)});
}

void MainThreadDispatcher::Push(engine::Routine routine) {
    Queue& queue = TheQueue();
    const std::lock_guard<std::mutex> hold(queue.lock);
    queue.items.push_back(Queued{{}, std::move(routine), {}});
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    Push(std::move(action), {});
}

void MainThreadDispatcher::Enqueue(engine::Routine routine) {
    Push(std::move(routine));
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
            if (item.routine) {
                StartRoutine(std::move(*item.routine));
            } else {
                item.action();
            }
            ++ran;
        }
    }
    if (ran + skipped > 0) {
        engine::Trace::Emit("dispatch", {{"ran", ran}, {"skipped", skipped}});
    }
}

}  // namespace Tamsel
