/*
 * Looks for the assets folder in two places relative to SDL's base path, or to the working folder
 * when SDL gives none.
 */
#include "engine/platform/AssetsFolder.h"

#include <SDL.h>

#include <system_error>

namespace engine {

std::filesystem::path DefaultAssetsFolder() {
    std::filesystem::path base = std::filesystem::current_path();
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    const std::filesystem::path beside = base / "assets";
    std::error_code error;
    // With an error_code, a failed lookup counts as absent instead of throwing.
    if (std::filesystem::is_directory(beside, error)) {
        return beside;
    }
    const std::filesystem::path installed = (base / INKGUARD_ASSETS_FROM_BIN).lexically_normal();
    if (std::filesystem::is_directory(installed, error)) {
        return installed;
    }
    return beside;
}

}  // namespace engine
