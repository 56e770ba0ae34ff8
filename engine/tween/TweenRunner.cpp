#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Tick times are sums of 1/60 and durations arrive as floats (0.1f is 1.5e-9 more than 0.1):
// a tween of 0.1 s ends on the sixth tick, as a routine's Wait::Seconds(0.1) started at the
// same moment resumes. A microsecond is far below a tick.
constexpr double kTimeSlack = 1e-6;

double Now(const Clock& clock, bool unscaled) {
    return unscaled ? clock.unscaledTime : clock.time;
}
}  // namespace

std::uint64_t TweenRunner::Start(Spec spec, const Clock& now) {
    const std::uint64_t id = nextId_++;
    const double start = Now(now, spec.unscaled);
    entries_.push_back({id, std::move(spec), start, false});
    return id;
}

TweenRunner::Entry* TweenRunner::Find(std::uint64_t id) {
    const auto it =
        std::lower_bound(entries_.begin(), entries_.end(), id,
                         [](const Entry& e, std::uint64_t wanted) { return e.id < wanted; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

const TweenRunner::Entry* TweenRunner::Find(std::uint64_t id) const {
    return const_cast<TweenRunner*>(this)->Find(id);
}

void TweenRunner::Stop(std::uint64_t id) {
    if (Entry* entry = Find(id)) {
        entry->ended = true;
    }
}

bool TweenRunner::IsRunning(std::uint64_t id) const {
    const Entry* entry = Find(id);
    return entry && !entry->ended;
}

void TweenRunner::EndUnder(const SceneObject& root) {
    for (Entry& entry : entries_) {
        for (const SceneObject* o = entry.spec.object.Get(); o && !entry.ended; o = o->parent()) {
            entry.ended = o == &root;
        }
    }
}

bool TweenRunner::Alive(const Entry& entry) const {
    const SceneObject* object = entry.spec.object.Get();
    if (!object || !object->activeInHierarchy() || object->IsDestroying()) {
        return false;
    }
    // A tween of a component's value was started with the component set; once it is gone the
    // value is gone with it.
    return !entry.spec.component.expired();
}

void TweenRunner::Advance(const Clock& now) {
    advancing_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].ended) {
            continue;
        }
        if (!Alive(entries_[i])) {
            entries_[i].ended = true;
            continue;
        }
        const double duration = entries_[i].spec.duration;
        const double elapsed = Now(now, entries_[i].spec.unscaled) - entries_[i].start;
        const bool finished = !(duration > 0.0) || elapsed + kTimeSlack >= duration;
        const float progress =
            finished ? 1.0f : static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
        // Writing a value calls no game code; a completion call may start tweens (entries_
        // grows and moves), so nothing of the entry is held across it.
        entries_[i].spec.apply(progress);
        if (finished) {
            entries_[i].ended = true;
            auto onComplete = std::move(entries_[i].spec.onComplete);
            if (onComplete) {
                onComplete();
            }
        }
    }
    advancing_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.ended; });
}

void TweenRunner::Clear() {
    if (advancing_) {
        for (Entry& entry : entries_) {
            entry.ended = true;
        }
        return;
    }
    entries_.clear();
}

std::size_t TweenRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.ended; }));
}

}  // namespace engine
