/*
 * Keeps three pairs in step: the `skeleton` field with the loaded data, the `AnimationName` and
 * `loop` fields with track 0, and the pose with the tracks. The public non-const calls pass
 * through EnsureLoaded, which rebuilds tracks and pose together when the name changes. A tick
 * takes up edited fields, advances and applies the tracks, then copies track 0 back into the
 * fields. Drawing only reads the pose left by that.
 */
#include "engine/anim/SkeletalAnimator.h"

#include "engine/anim/SkeletonCache.h"
#include "engine/anim/SkeletonMesh.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void SkeletalAnimator::EnsureLoaded() {
    if (attempted_ && loadedName_ == skeleton) {
        return;
    }
    // Recorded before loading, so a skeleton that failed is not tried again until the name
    // changes, and SetSkins below, which comes back here through pose(), returns at once.
    attempted_ = true;
    loadedName_ = skeleton;
    pose_.reset();
    std::shared_ptr<const SkeletonData> data;
    if (!skeleton.empty()) {
        data = SkeletonCache::Load(skeleton);
    }
    state_ = AnimationState(data);
    playingName_.clear();
    playingLoop_ = loop;
    if (!data) {
        return;
    }
    pose_ = std::make_unique<Skeleton>(data);
    if (!skins.empty()) {
        SetSkins(skins);
    }
    // The fields are compared with what plays: an empty record starts AnimationName.
    FollowFields();
    state_.Apply(*pose_);
}

AnimationState& SkeletalAnimator::state() {
    EnsureLoaded();
    return state_;
}

Skeleton* SkeletalAnimator::pose() {
    EnsureLoaded();
    return pose_.get();
}

void SkeletalAnimator::Awake() {
    EnsureLoaded();
}

void SkeletalAnimator::Update() {
    Update(Time::deltaTime());
}

void SkeletalAnimator::Update(float deltaTime) {
    EnsureLoaded();
    if (!pose_) {
        return;
    }
    FollowFields();
    state_.Update(deltaTime * timeScale);
    state_.Apply(*pose_);
    MirrorTrackZero();
}

// A difference between the fields and the record of track 0 means someone assigned them. With
// "walk" recorded and "run" in the field, "run" is started; a change of `loop` alone sets the same
// animation again.
void SkeletalAnimator::FollowFields() {
    if (AnimationName == playingName_ && loop == playingLoop_) {
        MirrorTrackZero();
        return;
    }
    if (AnimationName.empty()) {
        state_.ClearTrack(0);
    } else if (!state_.SetAnimation(0, AnimationName, loop)) {
        // Undoing the edit keeps an unknown name from being tried and reported on every tick.
        AnimationName = playingName_;
        loop = playingLoop_;
        return;
    }
    playingName_ = AnimationName;
    playingLoop_ = loop;
}

void SkeletalAnimator::MirrorTrackZero() {
    const TrackEntry* entry = state_.Current(0);
    playingName_ = entry ? entry->name() : std::string();
    // An empty track has no loop flag to copy, so the field keeps its value.
    playingLoop_ = entry ? entry->loop : loop;
    AnimationName = playingName_;
    loop = playingLoop_;
}

void SkeletalAnimator::Draw(const DrawContext& context, Mesh& mesh) const {
    if (!pose_) {
        return;
    }
    const glm::mat4 world = transform().LocalToWorld();
    // The object's placement in the plane: x and y columns and the translation.
    const glm::mat3 toWorld(world[0][0], world[0][1], 0.0f, world[1][0], world[1][1], 0.0f,
                            world[3][0], world[3][1], 1.0f);
    DrawSkeleton(*pose_, context.worldToScreen * toWorld, context.pixelsPerUnit, mesh);
}

bool SkeletalAnimator::SetAnimation(int track, const std::string& name, bool loopIt) {
    return state().SetAnimation(track, name, loopIt) != nullptr;
}

bool SkeletalAnimator::AddAnimation(int track, const std::string& name, bool loopIt, float delay) {
    return state().AddAnimation(track, name, loopIt, delay) != nullptr;
}

const Skin* SkeletalAnimator::FindSkin(std::string_view name) const {
    return pose_ ? pose_->data().FindSkin(name) : nullptr;
}

void SkeletalAnimator::SetSkin(const Skin& skin) {
    if (Skeleton* p = pose()) {
        p->SetSkin(skin);
    }
}

void SkeletalAnimator::SetSkins(const std::vector<std::string>& names) {
    Skeleton* p = pose();
    if (!p) {
        return;
    }
    Skin composed("skins");
    bool complete = true;
    for (const std::string& name : names) {
        const Skin* skin = p->data().FindSkin(name);
        // The loop goes on after a miss so that every missing name is reported, but one miss
        // discards the whole composition.
        complete = complete && skin;
        composed.AddSkin(skin);
    }
    if (complete) {
        p->SetSkin(composed);
    }
}

void SkeletalAnimator::SetSlotsToSetupPose() {
    if (Skeleton* p = pose()) {
        p->SetSlotsToSetupPose();
    }
}

}  // namespace engine
