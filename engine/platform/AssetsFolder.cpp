#include "engine/platform/AssetsFolder.h"

#include <SDL.h>

namespace engine {

std::filesystem::path DefaultAssetsFolder() {
    std::filesystem::path base = std::filesystem::current_path();
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return base / "assets";
}

}  // namespace engine
