/*
 * Keeps delayed work in one process-wide list. After stamps each entry with a due time and a
 * running number, Cancel erases an owner's waiting entries, and RunDue takes out those due, sorts
 * them and calls them. Nothing here locks.
 */
#include "engine/platform/Background.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::Background {

namespace {

struct Work {
    std::chrono::steady_clock::time_point due;
    std::uint64_t order = 0;
    const void* owner = nullptr;
    std::function<void()> run;
};

struct Queue {
    std::vector<Work> waiting;
    std::uint64_t count = 0;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void After(const void* owner, std::chrono::milliseconds delay, std::function<void()> work) {
    Queue& queue = TheQueue();
    queue.waiting.push_back(
        Work{std::chrono::steady_clock::now() + delay, queue.count++, owner, std::move(work)});
}

void Cancel(const void* owner) {
    std::erase_if(TheQueue().waiting, [owner](const Work& work) { return work.owner == owner; });
}

void RunDue() {
    Queue& queue = TheQueue();
    if (queue.waiting.empty()) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    std::vector<Work> due;
    std::erase_if(queue.waiting, [&](Work& work) {
        if (work.due > now) {
            return false;
        }
        // Due entries leave the list before any runs, since work calling After or Cancel would
        // upset a loop over it.
        due.push_back(std::move(work));
        return true;
    });
    std::sort(due.begin(), due.end(), [](const Work& a, const Work& b) {
        // Equal due times fall back to queueing order, which std::sort alone does not keep.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Work run here may queue more or cancel an owner's later work; what is due now still runs.
    for (Work& work : due) {
        work.run();
    }
}

std::size_t Pending() {
    return TheQueue().waiting.size();
}

}  // namespace engine::Background
