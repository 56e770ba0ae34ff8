#pragma once

#include <filesystem>

namespace engine {

// The game's read-only assets: the "assets" folder beside the executable.
std::filesystem::path DefaultAssetsFolder();

}  // namespace engine
