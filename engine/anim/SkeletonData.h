#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Skin.h"
#include "engine/render/Color.h"

namespace engine {

// A bone's setup pose, relative to its parent (index -1 for a root). Parents come before
// their children. Rotation is in degrees, counter-clockwise; `length` is for authoring.
struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;
};

// A place on a bone that shows one attachment at a time. Slots draw in their order.
struct SlotData {
    std::string name;
    int bone = 0;
    // Shown in the setup pose; "" for nothing.
    std::string attachment;
    Color color{1, 1, 1, 1};
};

// Everything loaded from one skeleton file, shared by every skeleton made from it.
// Lookups by name that fail log one error naming the skeleton, its file and the name; the
// Has* queries only ask.
class SkeletonData {
public:
    std::string name;
    std::string file;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    Skin defaultSkin{"default"};
    std::map<std::string, Skin, std::less<>> skins;
    std::map<std::string, Animation, std::less<>> animations;

    // Index, or -1 when there is no such bone or slot.
    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    // "default" is the default skin. Null (logged) when missing.
    const Skin* FindSkin(std::string_view skinName) const;
    // Null (logged) when missing.
    const Animation* FindAnimation(std::string_view animationName) const;
    bool HasSkin(std::string_view skinName) const;
    bool HasAnimation(std::string_view animationName) const;
};

}  // namespace engine
