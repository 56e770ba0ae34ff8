#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

namespace engine {

using Kind = detail::PendingWait::Kind;

namespace {
// Tick times are sums of 1/60; compare with a little slack so 0.5 s is 30 ticks, not 31. A
// microsecond, as the tweens use: a wait taken from a float field (0.1f is 0.1 and 1.5e-9)
// then resumes in the tick a tween of the same length lands in, not one later.
constexpr double kTimeSlack = 1e-6;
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
    byOwner_[owner].push_back(id);
    Step(entries_.size() - 1, now);
    return {id};
}

void RoutineScheduler::Step(std::size_t index, const RoutineClock& now) {
    const std::uint64_t id = entries_[index].id;
    Routine::Handle handle = entries_[index].handle;
    running_.push_back(id);
    handle.resume();
    running_.pop_back();

    // The routine may have started others: entries_ may have moved, but only grown.
    Entry& entry = entries_[index];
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

RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) {
    const auto it =
        std::lower_bound(entries_.begin(), entries_.end(), id,
                         [](const Entry& e, std::uint64_t wanted) { return e.id < wanted; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

void RoutineScheduler::StopEntry(Entry& entry) {
    if (!entry.handle) {
        return;
    }
    entry.stopped = true;
    if (!IsRunning(entry.id)) {
        Finish(entry);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* entry = FindEntry(handle.id)) {
        StopEntry(*entry);
    }
}

void RoutineScheduler::StopAll(const void* owner) {
    const auto found = byOwner_.find(owner);
    if (found == byOwner_.end()) {
        return;
    }
    // A copy: a destroyed frame's destructors may start or stop routines of this owner.
    const std::vector<std::uint64_t> ids = found->second;
    for (std::uint64_t id : ids) {
        if (Entry* entry = FindEntry(id)) {
            StopEntry(*entry);
        }
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    Routine::Handle handle = entry.handle;
    entry.handle = {};
    entry.stopped = true;
    if (!handle) {
        return;
    }
    const auto owned = byOwner_.find(entry.owner);
    if (owned != byOwner_.end()) {
        std::erase(owned->second, entry.id);
        if (owned->second.empty()) {
            byOwner_.erase(owned);
        }
    }
    // Destroying the frame runs its locals' destructors, which may call back into us: the
    // bookkeeping is done first, and `entry` is not touched after.
    handle.destroy();
}

void RoutineScheduler::Compact() {
    // A running routine's entry is found by index when it suspends.
    if (!running_.empty()) {
        return;
    }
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
