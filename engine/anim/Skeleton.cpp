/*
 * Holds the changeable pose of one skeleton over shared, read-only data. Setters write bone poses
 * relative to their parents and the contents of slots; UpdateWorldTransform turns the bones into
 * matrices, so it has to run after the last bone change and before BoneWorld is read. A slot keeps
 * both the requested name and the attachment found for it.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>

namespace engine {

// `data` must not be null, since the arrays take their sizes from it. They read data_, which works
// because data_ is declared before them.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)),
      bones_(data_->bones.size()),
      world_(data_->bones.size(), glm::mat3(1.0f)),
      slots_(data_->slots.size()) {
    SetToSetupPose();
    UpdateWorldTransform();
}

const Attachment* Skeleton::Resolve(int slot, std::string_view attachmentName) const {
    if (attachmentName.empty()) {
        return nullptr;
    }
    if (const Attachment* own = skin_.GetAttachment(slot, attachmentName)) {
        return own;
    }
    return data_->defaultSkin.GetAttachment(slot, attachmentName);
}

void Skeleton::SetAttachment(int slot, std::string_view attachmentName) {
    SlotPose& pose = slots_[static_cast<std::size_t>(slot)];
    // Poses are re-applied every tick: skip the lookup when nothing changes.
    if (pose.attachmentName == attachmentName) {
        return;
    }
    // The name is kept even when the lookup finds nothing, so a later skin that has it makes it
    // appear.
    pose.attachmentName.assign(attachmentName);
    pose.attachment = Resolve(slot, attachmentName);
}

const std::string& Skeleton::AttachmentName(int slot) const {
    return slots_[static_cast<std::size_t>(slot)].attachmentName;
}

const Attachment* Skeleton::GetAttachment(int slot) const {
    return slots_[static_cast<std::size_t>(slot)].attachment;
}

void Skeleton::SetSkin(const Skin& skin) {
    skin_ = skin;
    // The old pointers may belong to the replaced skin, and SetAttachment would skip names that
    // have not changed, so each slot is resolved here directly.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].attachment = Resolve(static_cast<int>(i), slots_[i].attachmentName);
    }
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& setup = data_->bones[i];
        bones_[i] = {setup.x, setup.y, setup.rotation, setup.scaleX, setup.scaleY};
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const SlotData& setup = data_->slots[i];
        SetAttachment(static_cast<int>(i), setup.attachment);
        slots_[i].color = setup.color;
    }
}

void Skeleton::UpdateWorldTransform() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BonePose& pose = bones_[i];
        const float radians = glm::radians(pose.rotation);
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        // Translate, then rotate, then scale: columns are the bone's scaled axes.
        const glm::mat3 local(c * pose.scaleX, s * pose.scaleX, 0.0f, -s * pose.scaleY,
                              c * pose.scaleY, 0.0f, pose.x, pose.y, 1.0f);
        const int parent = data_->bones[i].parent;
        // One pass is enough because parents come first in the array. With a parent at (10, 0)
        // turned by 90 degrees, a child at x = 5 ends up at (10, 5).
        world_[i] = parent < 0 ? local : world_[static_cast<std::size_t>(parent)] * local;
    }
}

}  // namespace engine
