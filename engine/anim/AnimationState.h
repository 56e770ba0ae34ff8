#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

class Skeleton;

// One animation playing (or waiting to play) on a track.
struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    // Seconds this entry has played.
    float time = 0.0f;
    // Seconds left before `time` starts to run (an AddAnimation on an empty track).
    float wait = 0.0f;
    // For a queued entry: the time of the entry before it at which this one takes over.
    float startAt = 0.0f;

    const std::string& name() const { return animation->name; }
    // Where in the animation `time` falls: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
    // A non-looping entry that has reached its end (its last pose is held).
    bool IsComplete() const { return !loop && time >= animation->duration; }
};

// Plays animations of one skeleton data on numbered tracks (0 to kMaxTracks - 1). Each
// track has a current entry and a queue; higher tracks are applied over lower ones, so they
// override only what their animations key. An unknown animation name or a track out of range
// logs one error naming the skeleton and the name, and changes nothing.
class AnimationState {
public:
    static constexpr int kMaxTracks = 16;

    // Multiplies every Update's time (a SkeletalAnimator's own timeScale comes on top).
    float timeScale = 1.0f;

    // `data` may be null (a skeleton that failed to load): every call then reports it.
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Replaces what the track plays and empties its queue. Null when nothing changed; the
    // entry returned is the track's until the track next changes.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queues an animation to start `delay` seconds after the last one on the track ends (a
    // looping one ends at the end of its current cycle); on an empty track it plays at once,
    // after `delay`. Null when nothing changed.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();

    // Null when the track plays nothing.
    const TrackEntry* Current(int track) const;
    // The animation the track plays; "" when it plays nothing.
    std::string CurrentName(int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by `deltaTime` seconds, starting queued entries whose time has
    // come; the time left over carries into them. Negative times count as zero.
    void Update(float deltaTime);
    // Poses the skeleton: setup pose, then every track in order, then world transforms. A
    // skeleton of other data is left alone.
    void Apply(Skeleton& skeleton) const;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<TrackEntry> queue;
    };
    const Animation* Find(int track, std::string_view name) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
};

}  // namespace engine
