/*
 * Holds one data folder path for the whole process. Override sets it; otherwise the first Path
 * call asks SDL and falls back to the working folder. Lock goes through Path, so creation is
 * attempted before locking.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::optional<std::filesystem::path>& Chosen() {
    static std::optional<std::filesystem::path> chosen;
    return chosen;
}

std::filesystem::path SystemFolder() {
    char* pref = SDL_GetPrefPath("Tamsel", "Inkguard");
    if (!pref) {
        Log::Error("No per-user data folder ({}); using the working folder", SDL_GetError());
        return std::filesystem::current_path();
    }
    std::filesystem::path folder(pref);
    SDL_free(pref);
    return folder;
}

}  // namespace

const std::filesystem::path& DataFolder::Path() {
    auto& chosen = Chosen();
    if (!chosen) {
        chosen = SystemFolder();
    }
    std::error_code error;
    // Runs on every call, so a folder deleted or overridden since is made again. On failure the
    // path is still returned.
    std::filesystem::create_directories(*chosen, error);
    if (error) {
        Log::Error("Cannot create the data folder {}: {}", chosen->string(), error.message());
    }
    return *chosen;
}

FolderLock DataFolder::Lock() {
    FolderLock lock = FolderLock::Acquire(Path());
    if (lock.status() == FolderLock::Status::Unavailable) {
        Log::Warning(
            "The data folder is not locked ({}); another instance could write the same "
            "files",
            lock.error());
    }
    return lock;
}

void DataFolder::Override(const std::filesystem::path& folder) {
    // Assigns in place: references from earlier Path calls then show the new folder.
    Chosen() = folder;
}

}  // namespace engine
