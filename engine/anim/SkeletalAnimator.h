#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/Renderer.h"

namespace engine {

// Plays a skeleton from assets/Skeletons/<skeleton>.json on its scene object and draws it
// there (the skeleton's space is the object's local space, y up, feet usually at 0).
// On Awake it loads the skeleton, wears the skins named in `skins` (composed in order; none
// wears only the default skin) and starts `AnimationName` on track 0 with `loop`. Every tick
// it advances by game time times `timeScale` and poses the skeleton.
// `AnimationName` and `loop` mirror track 0 after every Update; assigning either makes the
// next Update start that animation on track 0 (an unknown name is reported and undone).
// A skeleton that fails to load is reported once and draws nothing; calls then only report.
class SkeletalAnimator : public Renderer {
public:
    std::string skeleton;
    std::string AnimationName;
    bool loop = true;
    float timeScale = 1.0f;
    std::vector<std::string> skins;

    void Awake() override;
    void Update() override;
    // Advances the tracks by `deltaTime` seconds (times `timeScale`) and poses the skeleton;
    // Update(0) applies what the tracks hold at once (after a SetAnimation or a SetSkin).
    void Update(float deltaTime);
    void Draw(const DrawContext& context, Mesh& mesh) const override;

    // The tracks. Loads the skeleton first if `skeleton` changed.
    AnimationState& state();
    // The posed skeleton; null when it failed to load.
    Skeleton* pose();
    const Skeleton* pose() const { return pose_.get(); }
    // Null when it failed to load.
    const SkeletonData* data() const { return pose_ ? &pose_->data() : nullptr; }

    // Shorthands for state(), for data and the probe; false (reported) when nothing changed.
    bool SetAnimation(int track, const std::string& animation, bool loopIt);
    bool AddAnimation(int track, const std::string& animation, bool loopIt, float delay);
    std::string CurrentName(int track) const { return state_.CurrentName(track); }

    // A skin of the data by name (the error names the skeleton); null when missing.
    const Skin* FindSkin(std::string_view name) const;
    // Wears `skin` (usually one composed from data skins) instead of the current one.
    void SetSkin(const Skin& skin);
    // Wears the data skins with these names, composed in order. A missing name is reported
    // and the current skin stays.
    void SetSkins(const std::vector<std::string>& names);
    void SetSlotsToSetupPose();

private:
    void EnsureLoaded();
    // Reports, naming this object and its skeleton, when there is nothing to play on.
    bool CanPlay(const std::string& animation);
    // Starts what `AnimationName` and `loop` were set to, if someone changed them.
    void FollowFields();
    void MirrorTrackZero();

    std::string loadedName_;
    bool attempted_ = false;
    std::unique_ptr<Skeleton> pose_;
    AnimationState state_{nullptr};
    // Track 0 as of the last Update: what the fields are compared with.
    std::string playingName_;
    bool playingLoop_ = true;
};

}  // namespace engine
