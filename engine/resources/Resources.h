#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"

namespace engine {

// Loads templates by resource path ("Stages/Stage7" is <assets>/Stages/Stage7.json) and keeps
// them, dormant, for the run. Instantiate copies them into the scene.
namespace Resources {

// Sets the assets folder and forgets every loaded template.
void Reset(const std::filesystem::path& assetsRoot);
const std::filesystem::path& Root();

// The template at `path`, loaded on first use; null (with the errors logged, naming the file
// and the path inside it) when it is missing or broken. Paths that climb out of the assets
// folder are refused.
SceneObject* Load(std::string_view path);
// The resource path a loaded template's root came from; "" for anything else.
std::string PathOf(const SceneObject& root);

}  // namespace Resources

}  // namespace engine
