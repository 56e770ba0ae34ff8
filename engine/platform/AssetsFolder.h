#pragma once

#include <filesystem>

namespace engine {

// The game's read-only assets: the "assets" folder beside the executable (a build tree), else
// the installed one under the data folder of the install prefix (bin/../share/inkguard/assets).
// When neither exists, the one beside the executable, so the error names where it looked first.
std::filesystem::path DefaultAssetsFolder();

}  // namespace engine
