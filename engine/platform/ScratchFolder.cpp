#include "engine/platform/ScratchFolder.h"

#include <random>
#include <string>

namespace engine {

ScratchFolder::ScratchFolder(std::string_view prefix) {
    std::random_device seed;
    std::error_code error;
    // A name already taken is rare; try a few before settling for an existing folder.
    for (int attempt = 0; attempt < 8; ++attempt) {
        path_ = std::filesystem::temp_directory_path(error) /
                (std::string(prefix) + std::to_string(seed()) + std::to_string(seed()));
        if (std::filesystem::create_directories(path_, error)) {
            return;
        }
    }
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine
