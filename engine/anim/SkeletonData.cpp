/*
 * Answers lookups by name over loaded skeleton data. Bones and slots are searched in order and
 * give indices, which other data uses to refer to them; skins and animations come from maps as
 * pointers into this object, so they must not outlive it.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// Gives the first match, or -1, which callers must test before using it as an index.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view wanted) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
}  // namespace

int SkeletonData::FindBone(std::string_view boneName) const {
    return IndexByName(bones, boneName);
}

int SkeletonData::FindSlot(std::string_view slotName) const {
    return IndexByName(slots, slotName);
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    // The default skin is stored apart from `skins`, so the map alone would not find it.
    if (skinName == defaultSkin.name()) {
        return &defaultSkin;
    }
    if (auto it = skins.find(skinName); it != skins.end()) {
        return &it->second;
    }
    Log::Error("Skeleton \"{}\" ({}) has no skin \"{}\"", name, file, skinName);
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    if (auto it = animations.find(animationName); it != animations.end()) {
        return &it->second;
    }
    Log::Error("Skeleton \"{}\" ({}) has no animation \"{}\"", name, file, animationName);
    return nullptr;
}

bool SkeletonData::HasSkin(std::string_view skinName) const {
    return skinName == defaultSkin.name() || skins.contains(skinName);
}

bool SkeletonData::HasAnimation(std::string_view animationName) const {
    return animations.contains(animationName);
}

}  // namespace engine
