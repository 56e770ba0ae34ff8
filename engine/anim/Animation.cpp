/*
 * Poses a skeleton from keyframes at one moment. Bone values are worked out from the setup pose,
 * not from the pose already held, so applying the same time twice gives the same pose. Indices are
 * used unchecked: the skeleton must be built on the data this animation was read against.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"

namespace engine {

void Animation::Apply(Skeleton& skeleton, float time) const {
    const SkeletonData& data = skeleton.data();
    for (const BoneTimeline& timeline : bones) {
        const BoneData& setup = data.bones[static_cast<std::size_t>(timeline.bone)];
        BonePose& pose = skeleton.bone(timeline.bone);
        if (!timeline.rotate.empty()) {
            pose.rotation = setup.rotation + timeline.rotate.Sample(time)[0];
        }
        if (!timeline.translate.empty()) {
            const auto offset = timeline.translate.Sample(time);
            pose.x = setup.x + offset[0];
            pose.y = setup.y + offset[1];
        }
        if (!timeline.scale.empty()) {
            const auto factor = timeline.scale.Sample(time);
            // A setup scale of 2 with a factor of 1.5 gives 3, whatever a lower track left here.
            pose.scaleX = setup.scaleX * factor[0];
            pose.scaleY = setup.scaleY * factor[1];
        }
    }
    for (const SlotTimeline& timeline : slots) {
        const auto& keys = timeline.attachment;
        // Before its first key a slot keeps what it shows.
        auto next =
            std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const AttachmentKey& key) { return t < key.time; });
        // `next` is the first key later than `time`, so the one before it is in force. A key
        // exactly at `time` already counts, and of several keys with equal times the last wins.
        if (next != keys.begin()) {
            skeleton.SetAttachment(timeline.slot, (next - 1)->name);
        }
        if (!timeline.color.empty()) {
            const auto c = timeline.color.Sample(time);
            skeleton.SlotColor(timeline.slot) = {c[0], c[1], c[2], c[3]};
        }
    }
}

}  // namespace engine
