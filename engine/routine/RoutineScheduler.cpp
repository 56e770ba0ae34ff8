#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

namespace engine {

using Kind = detail::PendingWait::Kind;

namespace {
// Tick times are sums of 1/60; compare with a little slack so 0.5 s is 30 ticks, not 31.
constexpr double kTimeSlack = 1e-9;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner, const RoutineClock& now) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    const std::uint64_t id = nextId_++;
    entries_.push_back({id, owner, handle});
    Step(entries_.size() - 1, now);
    return {id};
}

void RoutineScheduler::Step(std::size_t index, const RoutineClock& now) {
    const std::uint64_t id = entries_[index].id;
    Routine::Handle handle = entries_[index].handle;
    running_.push_back(id);
    handle.resume();
    running_.pop_back();

    // The routine may have started others (entries_ may have moved): find ours again.
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    Entry& entry = *it;
    if (entry.stopped || handle.done()) {
        Finish(entry);
        return;
    }
    const detail::PendingWait& wait = handle.promise().wait;
    entry.suspendedFrame = now.frame;
    if (wait.kind == Kind::Seconds) {
        entry.deadline = now.time + wait.amount;
    } else if (wait.kind == Kind::RealSeconds) {
        entry.deadline = now.realTime + wait.amount;
    }
}

bool RoutineScheduler::IsDue(const Entry& entry, const RoutineClock& now) const {
    if (entry.stopped || now.frame <= entry.suspendedFrame) {
        return false;
    }
    detail::PendingWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case Kind::Seconds:
            return now.time + kTimeSlack >= entry.deadline;
        case Kind::RealSeconds:
            return now.realTime + kTimeSlack >= entry.deadline;
        case Kind::Until:
            return !wait.condition || wait.condition();
        case Kind::NextFrame:
        case Kind::Nothing:
            return true;
    }
    return true;
}

void RoutineScheduler::ResumeDue(const RoutineClock& now) {
    // Routines started during this pass wait for the next tick (their suspendedFrame is now).
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].handle) {
            continue;
        }
        // A condition may stop its own routine: its frame holds the condition, so it stays
        // until the condition has returned.
        running_.push_back(entries_[i].id);
        const bool due = IsDue(entries_[i], now);
        running_.pop_back();
        if (entries_[i].stopped) {
            Finish(entries_[i]);
        } else if (due) {
            Step(i, now);
        }
    }
    Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == handle.id && entries_[i].handle) {
            entries_[i].stopped = true;
            if (!IsRunning(entries_[i].id)) {
                Finish(entries_[i]);
            }
            return;
        }
    }
}

void RoutineScheduler::StopAll(const void* owner) {
    // By index: a destroyed frame's destructors may start routines and grow the list.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].owner == owner && entries_[i].handle) {
            entries_[i].stopped = true;
            if (!IsRunning(entries_[i].id)) {
                Finish(entries_[i]);
            }
        }
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    // Destroying the frame runs its locals' destructors, which may call back into us.
    Routine::Handle handle = entry.handle;
    entry.handle = {};
    entry.stopped = true;
    if (handle) {
        handle.destroy();
    }
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].handle && !IsRunning(entries_[i].id)) {
            Finish(entries_[i]);
        }
    }
    Compact();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    return std::find(running_.begin(), running_.end(), id) != running_.end();
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle; }));
}

std::size_t RoutineScheduler::CountOf(const void* owner) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [&](const Entry& e) { return e.handle && e.owner == owner; }));
}

}  // namespace engine
