#pragma once

#include <filesystem>

#include "engine/platform/FolderLock.h"

namespace engine {

// The folder where the player's files live (profile, device id, service logs): the system's
// per-user application data folder, unless a run names another (--data-dir).
namespace DataFolder {
// Creates the folder on first use; logs an error when it cannot.
const std::filesystem::path& Path();
void Override(const std::filesystem::path& folder);
// Locks the folder for this run (see FolderLock). A folder that cannot be locked at all (read
// only) is logged as a warning and played on; one held by another instance is the caller's to
// refuse.
FolderLock Lock();
}  // namespace DataFolder

}  // namespace engine
