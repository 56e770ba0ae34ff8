#pragma once

#include <memory>
#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace engine {

// Skeleton data by resource name: "Character" is <assets>/Skeletons/Character.json under
// Resources::Root(). Loaded once per file and shared; a missing or broken file logs its
// errors (naming the file) every time it is asked for and gives null.
namespace SkeletonCache {

std::shared_ptr<const SkeletonData> Load(std::string_view name);
// Forgets everything loaded, so edited files are read again.
void Clear();

}  // namespace SkeletonCache

}  // namespace engine
