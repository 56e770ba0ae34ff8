#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

// A bone's current pose, relative to its parent, as animations set it.
struct BonePose {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

// One posable instance of skeleton data: bone poses, what each slot shows and its colour,
// and the skin attachments are looked up in (then in the data's default skin).
// World transforms are in the skeleton's own space (its scene object's local space) and are
// only as fresh as the last UpdateWorldTransform.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    BonePose& bone(int index) { return bones_[static_cast<std::size_t>(index)]; }
    const BonePose& bone(int index) const { return bones_[static_cast<std::size_t>(index)]; }
    // Bone space to skeleton space.
    const glm::mat3& BoneWorld(int index) const { return world_[static_cast<std::size_t>(index)]; }

    // Shows the named attachment in the slot, found in the skin, then in the default skin;
    // nothing when neither has it (or for "").
    void SetAttachment(int slot, std::string_view attachmentName);
    const std::string& AttachmentName(int slot) const;
    // What the slot shows; null for nothing.
    const Attachment* GetAttachment(int slot) const;
    Color& SlotColor(int slot) { return slots_[static_cast<std::size_t>(slot)].color; }
    const Color& SlotColor(int slot) const { return slots_[static_cast<std::size_t>(slot)].color; }

    // Takes a copy of `skin`; every slot looks its attachment up again at once.
    void SetSkin(const Skin& skin);
    const Skin& skin() const { return skin_; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Setup attachments and colours of every slot, through the current skin.
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

private:
    struct SlotPose {
        std::string attachmentName;
        const Attachment* attachment = nullptr;
        Color color;
    };
    const Attachment* Resolve(int slot, std::string_view attachmentName) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<BonePose> bones_;
    std::vector<glm::mat3> world_;
    std::vector<SlotPose> slots_;
    Skin skin_;
};

}  // namespace engine
