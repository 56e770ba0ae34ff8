/*
 * Turns the JSON object of animations into Animation values held by the SkeletonData.
 * ReadAnimations hands each animation's sections to the bone and slot readers, which resolve names
 * to indices in that same data, so its bones and slots must be filled in beforehand. Errors go to
 * the ReadContext and reading moves on to the next entry, so one pass can report several. What
 * could be read is still stored.
 */
#include <algorithm>

#include "engine/anim/KeyJson.h"
#include "engine/anim/SkeletonJsonRead.h"

namespace engine::skeleton_json {

namespace {

// A bad key is reported and dropped alone; the good keys around it are kept.
void ReadAttachmentKeys(const json& j, std::vector<AttachmentKey>& out, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error(std::string("expected an array of keys, found ") + j.type_name());
        return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        ReadContext::Path at(ctx, i);
        const json& row = j[i];
        AttachmentKey key;
        if (!row.is_array() || row.size() != 2 || !(row[1].is_string() || row[1].is_null())) {
            ctx.Error("expected a key [time, \"attachment\" or null]");
            continue;
        }
        if (!ReadFinite(row[0], key.time, ctx)) {
            continue;
        }
        // Animation::Apply searches these keys by binary search, so they must stay sorted. The
        // comparison is with the last key accepted: of times 0, 0.5, 0.3, 0.6 only 0.3 is refused.
        // Equal times pass.
        if (key.time < 0.0f || (!out.empty() && key.time < out.back().time)) {
            ctx.Error("key time is negative or goes back in time");
            continue;
        }
        // For null the name stays empty, which makes the slot show nothing from this time on.
        if (row[1].is_string()) {
            key.name = row[1].get<std::string>();
        }
        out.push_back(std::move(key));
    }
}

float EndOfBone(const BoneTimeline& t) {
    return std::max({t.rotate.EndTime(), t.translate.EndTime(), t.scale.EndTime()});
}

// Attachment keys are in time order, so the last one is also the latest.
float EndOfSlot(const SlotTimeline& t) {
    return std::max(t.attachment.empty() ? 0.0f : t.attachment.back().time, t.color.EndTime());
}

void ReadBoneTimelines(const json& j, const SkeletonData& data, Animation& animation,
                       ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(std::string("expected an object of bones, found ") + j.type_name());
        return;
    }
    for (const auto& [boneName, timelines] : j.items()) {
        ReadContext::Path at(ctx, boneName);
        BoneTimeline timeline;
        timeline.bone = data.FindBone(boneName);
        // An unknown bone must not get through, because Animation::Apply uses the index without
        // checking it.
        if (timeline.bone < 0) {
            ctx.Error("no bone \"" + boneName + "\" for animation \"" + animation.name + "\"");
            continue;
        }
        // The final branch takes whatever is neither of the first two names, so a name added to
        // this list needs a branch of its own.
        ForMembers(timelines, {"rotate", "translate", "scale"}, ctx,
                   [&](const std::string& key, const json& value) {
                       if (key == "rotate") {
                           ReadKeyframes(value, timeline.rotate, ctx);
                       } else if (key == "translate") {
                           ReadKeyframes(value, timeline.translate, ctx);
                       } else {
                           ReadKeyframes(value, timeline.scale, ctx);
                       }
                   });
        // The end time has to be taken before the next line moves the timeline away.
        animation.duration = std::max(animation.duration, EndOfBone(timeline));
        animation.bones.push_back(std::move(timeline));
    }
}

void ReadSlotTimelines(const json& j, const SkeletonData& data, Animation& animation,
                       ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(std::string("expected an object of slots, found ") + j.type_name());
        return;
    }
    for (const auto& [slotName, timelines] : j.items()) {
        ReadContext::Path at(ctx, slotName);
        SlotTimeline timeline;
        timeline.slot = data.FindSlot(slotName);
        if (timeline.slot < 0) {
            ctx.Error("no slot \"" + slotName + "\" for animation \"" + animation.name + "\"");
            continue;
        }
        ForMembers(timelines, {"attachment", "color"}, ctx,
                   [&](const std::string& key, const json& value) {
                       if (key == "attachment") {
                           ReadAttachmentKeys(value, timeline.attachment, ctx);
                       } else {
                           ReadKeyframes(value, timeline.color, ctx, true);
                       }
                   });
        // As for bones, the longest timeline sets the duration, and it is measured before the
        // move.
        animation.duration = std::max(animation.duration, EndOfSlot(timeline));
        animation.slots.push_back(std::move(timeline));
    }
}

}  // namespace

void ReadAnimations(const json& j, SkeletonData& data, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(std::string("expected an object of animations, found ") + j.type_name());
        return;
    }
    for (const auto& [name, body] : j.items()) {
        ReadContext::Path at(ctx, name);
        // AnimationState::CurrentName answers "" for an idle track, so an animation with that name
        // could not be told from none.
        if (name.empty()) {
            ctx.Error("an animation needs a name");
            continue;
        }
        Animation animation;
        animation.name = name;
        // Kept apart from animation.duration, which the timeline readers raise as they go; the two
        // are combined once all members are read.
        float duration = 0.0f;
        ForMembers(body, {"duration", "bones", "slots"}, ctx,
                   [&](const std::string& key, const json& value) {
                       if (key == "duration") {
                           ReadFinite(value, duration, ctx);
                       } else if (key == "bones") {
                           ReadBoneTimelines(value, data, animation, ctx);
                       } else {
                           ReadSlotTimelines(value, data, animation, ctx);
                       }
                   });
        // The declared duration can lengthen an animation but not cut off its keys. With the last
        // key at 1.4, a declared 1.0 gives 1.4 and a declared 2.0 gives 2.0. A negative one has no
        // effect, as the duration starts at 0.
        animation.duration = std::max(animation.duration, duration);
        data.animations.emplace(name, std::move(animation));
    }
}

}  // namespace engine::skeleton_json
