/*
 * Plays animations on numbered tracks: SetAnimation and AddAnimation fill a track, Update runs its
 * clock and hands over to queued entries, and Apply writes the result into a skeleton. A track has
 * a queue only while it has a current entry, and each queued start time is measured on the clock
 * of the entry before it. Entries point at animations inside the shared SkeletonData, which
 * `data_` keeps alive.
 */
#include "engine/anim/AnimationState.h"

#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Track time at which an entry stops: its end, or the end of the cycle it is in.
float EndOf(const TrackEntry& entry) {
    const float duration = entry.animation->duration;
    // A loop without length has no cycle to finish, so it ends at its present time; this also
    // keeps the division below away from zero.
    if (!entry.loop || duration <= 0.0f) {
        return std::max(duration, entry.loop ? entry.time : 0.0f);
    }
    // With a duration of 2 and a time of 4.5 the third cycle is running, so the end is 6. At
    // exactly 4 that cycle has just begun and the answer is also 6.
    return duration * (std::floor(entry.time / duration) + 1.0f);
}

}  // namespace

float TrackEntry::AnimationTime() const {
    const float duration = animation->duration;
    if (duration <= 0.0f) {
        return 0.0f;
    }
    // At time 4.5 with a duration of 2, a loop is at 0.5 while a single run is held at 2.
    if (loop) {
        return std::fmod(time, duration);
    }
    return std::min(time, duration);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

const Animation* AnimationState::Find(int track, std::string_view name) const {
    if (!data_) {
        Log::Error("No skeleton is loaded to play animation \"{}\" on", name);
        return nullptr;
    }
    if (track < 0 || track >= kMaxTracks) {
        Log::Error("Skeleton \"{}\" ({}): track {} for animation \"{}\" is not within 0..{}",
                   data_->name, data_->file, track, name, kMaxTracks - 1);
        return nullptr;
    }
    return data_->FindAnimation(name);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = Find(track, name);
    if (!animation) {
        return nullptr;
    }
    if (static_cast<std::size_t>(track) >= tracks_.size()) {
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    }
    Track& t = tracks_[static_cast<std::size_t>(track)];
    // Queued start times refer to the clock of the entry being replaced, so they mean nothing to
    // the new one.
    t.queue.clear();
    // A fresh entry starts at time 0, so setting the animation that is already playing restarts
    // it.
    t.current = std::make_unique<TrackEntry>(TrackEntry{animation, loop});
    return t.current.get();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* animation = Find(track, name);
    if (!animation) {
        return nullptr;
    }
    if (static_cast<std::size_t>(track) >= tracks_.size()) {
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    }
    Track& t = tracks_[static_cast<std::size_t>(track)];
    delay = std::isfinite(delay) ? delay : 0.0f;
    // The entry becomes current at once and only its clock is held back, so Apply shows its first
    // moment during the wait.
    if (!t.current) {
        t.current = std::make_unique<TrackEntry>(TrackEntry{animation, loop});
        t.current->wait = std::max(delay, 0.0f);
        return t.current.get();
    }
    const TrackEntry& last = t.queue.empty() ? *t.current : t.queue.back();
    TrackEntry entry{animation, loop};
    // A looping entry of 2 seconds now at 4.5, with a delay of 0.5, gives 6.5. A negative delay
    // starts the new entry before the last one ends.
    entry.startAt = std::max(EndOf(last) + delay, 0.0f);
    t.queue.push_back(entry);
    return &t.queue.back();
}

void AnimationState::ClearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < tracks_.size()) {
        // The track is emptied, not erased, so that higher tracks keep their numbers.
        tracks_[static_cast<std::size_t>(track)] = Track{};
    }
}

void AnimationState::ClearTracks() {
    tracks_.clear();
}

const TrackEntry* AnimationState::Current(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) {
        return nullptr;
    }
    return tracks_[static_cast<std::size_t>(track)].current.get();
}

std::string AnimationState::CurrentName(int track) const {
    const TrackEntry* entry = Current(track);
    return entry ? entry->name() : std::string();
}

void AnimationState::Update(float deltaTime) {
    deltaTime *= timeScale;
    // Written as a negation so that NaN is turned away as well.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) {
        return;
    }
    for (Track& t : tracks_) {
        if (!t.current) {
            continue;
        }
        float step = deltaTime;
        if (t.current->wait > 0.0f) {
            // The wait uses up the step first: with 0.1 left to wait, a step of 0.25 plays 0.15.
            const float waited = std::min(t.current->wait, step);
            t.current->wait -= waited;
            step -= waited;
        }
        t.current->time += step;
        // One long step can pass several entries. If the next two start at 1 and 0.5, a time of
        // 1.7 carries 0.7 into the first and then 0.2 into the second. The carried time is taken
        // before the copy overwrites the clock.
        while (!t.queue.empty() && t.current->time >= t.queue.front().startAt) {
            const float carried = t.current->time - t.queue.front().startAt;
            *t.current = t.queue.front();
            t.queue.pop_front();
            t.current->time = carried;
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Timelines index bones and slots of their own data.
    if (skeleton.sharedData() != data_) {
        return;
    }
    // Without this reset, properties keyed by an animation that no longer plays would keep their
    // last values.
    skeleton.SetToSetupPose();
    for (const Track& t : tracks_) {
        if (t.current) {
            t.current->animation->Apply(skeleton, t.current->AnimationTime());
        }
    }
    skeleton.UpdateWorldTransform();
}

}  // namespace engine
