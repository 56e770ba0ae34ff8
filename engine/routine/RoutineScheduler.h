#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

// The clock routines are judged by, sampled once per tick so every routine of a tick sees the
// same time.
struct RoutineClock {
    double time = 0;
    double realTime = 0;
    std::uint64_t frame = 0;
};

// Runs step routines in start order. A routine never resumes in the same tick it suspended.
// Starting, stopping one and stopping an owner's cost O(log n) in the routines held (an owner
// without routines costs a hash look-up); a pass costs O(1) per routine plus its waits.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait; `owner` is whoever stops it with StopAll.
    RoutineHandle Start(Routine routine, const void* owner, const RoutineClock& now);
    // Stops one routine; a routine may stop itself. Unknown or finished handles are ignored.
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    // Stops every routine that is not running right now.
    void StopEverything();
    // Resumes, in start order, every routine whose wait is over.
    void ResumeDue(const RoutineClock& now);

    std::size_t Count() const;
    std::size_t CountOf(const void* owner) const;

private:
    struct Entry {
        std::uint64_t id;
        const void* owner;
        Routine::Handle handle;
        double deadline = 0;
        std::uint64_t suspendedFrame = 0;
        bool stopped = false;
    };

    // Resumes entry `index`; afterwards the entry is finished, stopped or waiting again.
    void Step(std::size_t index, const RoutineClock& now);
    bool IsDue(const Entry& entry, const RoutineClock& now) const;
    // Stops it now, or once it is no longer running.
    void StopEntry(Entry& entry);
    void Finish(Entry& entry);
    void Compact();
    bool IsRunning(std::uint64_t id) const;
    Entry* FindEntry(std::uint64_t id);

    // In start order, so in order of id: look-ups by id are binary searches. Finished entries
    // stay until Compact, so indices hold through a pass.
    std::vector<Entry> entries_;
    // The ids of each owner's unfinished routines.
    std::unordered_map<const void*, std::vector<std::uint64_t>> byOwner_;
    std::uint64_t nextId_ = 1;
    // Routines inside resume() right now, innermost last: their frames must not be destroyed.
    std::vector<std::uint64_t> running_;
};

}  // namespace engine
