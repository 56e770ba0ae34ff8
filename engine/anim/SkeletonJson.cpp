/*
 * Builds skeleton data from JSON in one pass over its sections, then checks names across them.
 * Readers add to a shared SkeletonData and resolve names to indices in what earlier sections
 * stored, so bones must be read before slots, and slots before skins. A bad value is reported to
 * the context and reading goes on, so one load can list many mistakes. Partly wrong entries may
 * therefore sit in the data for a while, but BuildSkeleton hands out the data only when the
 * context holds no error.
 */
#include "engine/anim/SkeletonJson.h"

#include <set>
#include <utility>

#include "engine/anim/KeyJson.h"
#include "engine/anim/SkeletonJsonRead.h"
#include "engine/resources/FieldTraits.h"

namespace engine {

namespace skeleton_json {

// On failure `out` is untouched, so a caller that started with an empty string can still tell that
// no name was read.
bool ReadName(const json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string() || j.get<std::string>().empty()) {
        ctx.Error(std::string("expected a name, found ") + j.dump());
        return false;
    }
    out = j.get<std::string>();
    return true;
}

}  // namespace skeleton_json

namespace {

using namespace skeleton_json;

// Hand-drawn shapes need far fewer; the cap keeps tessellation cheap for any input.
constexpr std::size_t kMaxPoints = 256;

bool ReadNonNegative(const json& j, float& out, ReadContext& ctx) {
    // Reads into a copy so that a negative number never reaches `out`: with 3 held and -2 in the
    // file, `out` stays 3.
    float value = out;
    if (!ReadFinite(j, value, ctx)) {
        return false;
    }
    if (value < 0.0f) {
        ctx.Error("expected a number of at least 0");
        return false;
    }
    out = value;
    return true;
}

bool ReadPoint(const json& j, glm::vec2& out, ReadContext& ctx) {
    if (!j.is_array() || j.size() != 2) {
        ctx.Error("expected [x, y]");
        return false;
    }
    // A bad x ends the reading, so one point gives at most one error here.
    return ReadFinite(j[0], out.x, ctx) && ReadFinite(j[1], out.y, ctx);
}

void ReadPoints(const json& j, std::vector<glm::vec2>& out, ReadContext& ctx) {
    // The size is tested before anything is allocated: 256 points pass, 257 are refused.
    if (!j.is_array() || j.size() > kMaxPoints) {
        ctx.Error("expected an array of at most " + std::to_string(kMaxPoints) + " points");
        return;
    }
    // Sized up front so that a bad point still takes its place. The count then matches the file,
    // and ReadAttachment does not also complain about too few points.
    out.assign(j.size(), glm::vec2(0.0f));
    for (std::size_t i = 0; i < j.size(); ++i) {
        ReadContext::Path at(ctx, i);
        ReadPoint(j[i], out[i], ctx);
    }
}

void ReadBones(const json& j, SkeletonData& data, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error(std::string("expected an array of bones, found ") + j.type_name());
        return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        ReadContext::Path at(ctx, i);
        BoneData bone;
        // Members can come in any order, so the parent's name is only collected here and looked up
        // once the whole bone is read.
        std::string parent;
        ForMembers(j[i], {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"},
                   ctx, [&](const std::string& key, const json& value) {
                       if (key == "name") {
                           ReadName(value, bone.name, ctx);
                       } else if (key == "parent") {
                           ReadName(value, parent, ctx);
                       } else if (key == "x") {
                           ReadFinite(value, bone.x, ctx);
                       } else if (key == "y") {
                           ReadFinite(value, bone.y, ctx);
                       } else if (key == "rotation") {
                           ReadFinite(value, bone.rotation, ctx);
                       } else if (key == "scaleX") {
                           ReadFinite(value, bone.scaleX, ctx);
                       } else if (key == "scaleY") {
                           ReadFinite(value, bone.scaleY, ctx);
                       } else {
                           // Stands for "length", the one listed member without a branch. A new
                           // member needs its own branch above, or it would be read as a length.
                           ReadNonNegative(value, bone.length, ctx);
                       }
                   });
        if (bone.name.empty()) {
            ctx.Error("a bone needs a name");
            continue;
        }
        if (data.FindBone(bone.name) >= 0) {
            ctx.Error("bone \"" + bone.name + "\" is defined twice");
            continue;
        }
        if (!parent.empty()) {
            // Only bones already stored can be found, which enforces the parent-first order that
            // Skeleton::UpdateWorldTransform relies on. With "hip" at index 0, a later "leg"
            // naming it gets parent 0; a bone naming itself or a later bone gets -1 and an error.
            bone.parent = data.FindBone(parent);
            if (bone.parent < 0) {
                ctx.Error("no bone \"" + parent + "\" (the parent of \"" + bone.name +
                          "\") before it");
            }
        }
        // A bone with an unknown parent is stored all the same, so that its children and slots do
        // not raise further errors about a missing bone.
        data.bones.push_back(std::move(bone));
    }
}

void ReadSlots(const json& j, SkeletonData& data, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error(std::string("expected an array of slots, found ") + j.type_name());
        return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        ReadContext::Path at(ctx, i);
        SlotData slot;
        std::string bone;
        ForMembers(j[i], {"name", "bone", "attachment", "color"}, ctx,
                   [&](const std::string& key, const json& value) {
                       if (key == "name") {
                           ReadName(value, slot.name, ctx);
                       } else if (key == "bone") {
                           ReadName(value, bone, ctx);
                       } else if (key == "attachment") {
                           // An explicit null means the same as leaving the member out: the slot
                           // starts empty. An empty string is an error, since ReadName refuses it.
                           if (!value.is_null()) {
                               ReadName(value, slot.attachment, ctx);
                           }
                       } else {
                           ReadColor(value, slot.color, ctx);
                       }
                   });
        if (slot.name.empty()) {
            ctx.Error("a slot needs a name");
            continue;
        }
        if (data.FindSlot(slot.name) >= 0) {
            ctx.Error("slot \"" + slot.name + "\" is defined twice");
            continue;
        }
        // A slot without a "bone" member also ends here: the name is still empty, no stored bone
        // has an empty name, and the lookup gives -1.
        slot.bone = data.FindBone(bone);
        if (slot.bone < 0) {
            ctx.Error("no bone \"" + bone + "\" for slot \"" + slot.name + "\"");
        }
        // Stored even with bone -1, so that skins naming this slot still find it. The error just
        // reported keeps such data from being returned.
        data.slots.push_back(std::move(slot));
    }
}

// A value that is not a string and a string that names no shape both fall through to the same
// error, and the shape keeps its earlier value.
void ReadShapeKind(const json& j, Attachment& a, ReadContext& ctx) {
    if (j.is_string()) {
        if (auto kind = EnumFromName<AttachmentShape>(j.get<std::string>())) {
            a.shape = *kind;
            return;
        }
    }
    ctx.Error("expected \"box\", \"circle\", \"polygon\", \"capsule\" or \"line\", found " +
              j.dump());
}

// Returns an attachment even after errors, never null. Its name then still counts in
// CheckAttachmentNames, and one bad colour does not also produce a complaint about a missing
// attachment.
std::shared_ptr<const Attachment> ReadAttachment(const json& j, std::string name,
                                                 ReadContext& ctx) {
    auto a = std::make_shared<Attachment>();
    a->name = std::move(name);
    bool hasShape = false;
    ForMembers(j,
               {"shape", "x", "y", "rotation", "size", "radius", "corner", "points", "width",
                "closed", "fill", "outline", "outlineWidth"},
               ctx, [&](const std::string& key, const json& value) {
                   if (key == "shape") {
                       // Set before the value is read: a misspelt shape is reported once, as a
                       // wrong value, and not again as a missing one.
                       hasShape = true;
                       ReadShapeKind(value, *a, ctx);
                   } else if (key == "x") {
                       ReadFinite(value, a->offset.x, ctx);
                   } else if (key == "y") {
                       ReadFinite(value, a->offset.y, ctx);
                   } else if (key == "rotation") {
                       ReadFinite(value, a->rotation, ctx);
                   } else if (key == "size") {
                       // The sign is looked at only when both numbers were read, so a malformed
                       // size gives a single error. Zero is accepted.
                       if (ReadPoint(value, a->size, ctx) && (a->size.x < 0 || a->size.y < 0)) {
                           ctx.Error("a size cannot be negative");
                       }
                   } else if (key == "radius") {
                       ReadNonNegative(value, a->radius, ctx);
                   } else if (key == "corner") {
                       ReadNonNegative(value, a->cornerRadius, ctx);
                   } else if (key == "points") {
                       ReadPoints(value, a->points, ctx);
                   } else if (key == "width") {
                       ReadNonNegative(value, a->width, ctx);
                   } else if (key == "closed") {
                       FieldTraits<bool>::Read(value, a->closed, ctx);
                   } else if (key == "fill") {
                       ReadColor(value, a->fill, ctx);
                   } else if (key == "outline") {
                       ReadColor(value, a->outline, ctx);
                   } else {
                       ReadNonNegative(value, a->outlineWidth, ctx);
                   }
               });
    // These rules need the shape and the points together, and either may come first in the file,
    // so they wait until all members are read. A line passes with one point, a polygon needs
    // three.
    if (!hasShape) {
        ctx.Error("attachment \"" + a->name + "\" needs a \"shape\"");
    } else if (a->shape == AttachmentShape::Polygon && a->points.size() < 3) {
        ctx.Error("polygon \"" + a->name + "\" needs at least 3 points");
    } else if (a->shape == AttachmentShape::Line && a->points.empty()) {
        ctx.Error("line \"" + a->name + "\" needs at least 1 point");
    }
    return a;
}

// `skin` may be the default skin inside `data` itself. That works because `data` is only asked for
// slots here, which do not change while skins are read.
void ReadSkin(const json& j, Skin& skin, const SkeletonData& data, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(std::string("expected an object of slots, found ") + j.type_name());
        return;
    }
    for (const auto& [slotName, attachments] : j.items()) {
        ReadContext::Path atSlot(ctx, slotName);
        const int slot = data.FindSlot(slotName);
        if (slot < 0) {
            ctx.Error("no slot \"" + slotName + "\" for skin \"" + skin.name() + "\"");
            continue;
        }
        if (!attachments.is_object()) {
            ctx.Error(std::string("expected an object of attachments, found ") +
                      attachments.type_name());
            continue;
        }
        for (const auto& [attachmentName, shape] : attachments.items()) {
            ReadContext::Path atAttachment(ctx, attachmentName);
            if (attachmentName.empty()) {
                ctx.Error("an attachment needs a name");
                continue;
            }
            // Filed under the slot's index, not its name, as Skeleton::Resolve looks attachments
            // up by index.
            skin.SetAttachment(slot, attachmentName, ReadAttachment(shape, attachmentName, ctx));
        }
    }
}

void ReadSkins(const json& j, SkeletonData& data, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(std::string("expected an object of skins, found ") + j.type_name());
        return;
    }
    for (const auto& [name, skinJson] : j.items()) {
        ReadContext::Path at(ctx, name);
        if (name.empty()) {
            ctx.Error("a skin needs a name");
            continue;
        }
        // "default" fills the skin every skeleton falls back on. Put into `skins` instead, it
        // would be hidden, because FindSkin compares with the default name first.
        if (name == data.defaultSkin.name()) {
            ReadSkin(skinJson, data.defaultSkin, data, ctx);
            continue;
        }
        Skin skin(name);
        ReadSkin(skinJson, skin, data, ctx);
        data.skins.emplace(name, std::move(skin));
    }
}

// Every attachment name a slot can be asked to show must exist in some skin: a misspelt
// name would otherwise just show nothing.
void CheckAttachmentNames(const SkeletonData& data, ReadContext& ctx) {
    // Pairs of slot and name, because the same name in another slot does not help: if slot 2 asks
    // for "smile" and only slot 3 has it, the pair (2, "smile") is missing and is reported.
    std::set<std::pair<int, std::string>> known;
    auto collect = [&known](int slot, const std::string& name, const Attachment&) {
        known.emplace(slot, name);
    };
    data.defaultSkin.ForEach(collect);
    // All skins count together, so a name found in just one of them passes. While another skin is
    // worn, that slot may rightly show nothing.
    for (const auto& [name, skin] : data.skins) {
        skin.ForEach(collect);
    }
    auto check = [&](int slot, const std::string& name, const std::string& where) {
        // An empty name is a valid request to show nothing.
        if (!name.empty() && !known.contains({slot, name})) {
            const std::string& slotName = data.slots[static_cast<std::size_t>(slot)].name;
            ctx.ErrorAt(where,
                        "slot \"" + slotName + "\" has no attachment \"" + name + "\" in any skin");
        }
    };
    for (std::size_t i = 0; i < data.slots.size(); ++i) {
        check(static_cast<int>(i), data.slots[i].attachment, "/slots/" + std::to_string(i));
    }
    for (const auto& [name, animation] : data.animations) {
        for (const SlotTimeline& timeline : animation.slots) {
            for (const AttachmentKey& key : timeline.attachment) {
                check(timeline.slot, key.name, "/animations/" + name);
            }
        }
    }
}

}  // namespace

SkeletonLoadResult BuildSkeleton(const json& document, std::string name, std::string fileName) {
    auto data = std::make_shared<SkeletonData>();
    data->name = std::move(name);
    // Copied here, because the context takes over the string on the next line.
    data->file = fileName;
    ReadContext ctx(std::move(fileName), nullptr);
    // Members in dependency order, whatever order the file has them in.
    if (ForMembers(document, {"bones", "slots", "skins", "animations"}, ctx,
                   [](const std::string&, const json&) {})) {
        const std::pair<const char*, void (*)(const json&, SkeletonData&, ReadContext&)> readers[] =
            {{"bones", ReadBones},
             {"slots", ReadSlots},
             {"skins", ReadSkins},
             {"animations", ReadAnimations}};
        for (const auto& [key, read] : readers) {
            // An absent section is skipped without an error, so a file with bones alone can load.
            if (auto it = document.find(key); it != document.end()) {
                ReadContext::Path at(ctx, key);
                read(*it, *data, ctx);
            }
        }
        // Has to come after the loop, since it compares slots and animations with the attachments
        // of all skins.
        CheckAttachmentNames(*data, ctx);
    }
    // One error is enough to refuse the whole skeleton, so callers get either complete data with
    // no errors or null with the list.
    if (!ctx.ok()) {
        return {nullptr, ctx.errors()};
    }
    return {std::move(data), {}};
}

SkeletonLoadResult BuildSkeletonFromText(std::string_view text, std::string name,
                                         std::string fileName) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        // Malformed text makes the parser throw; the exception becomes an ordinary error with the
        // file name in front, so callers handle both kinds of failure alike.
        return {nullptr, {fileName + ": " + e.what()}};
    }
    return BuildSkeleton(document, std::move(name), std::move(fileName));
}

}  // namespace engine
