#pragma once

#include <filesystem>

namespace engine {

// The folder where the player's files live (profile, device id, service logs): the system's
// per-user application data folder, unless a run names another (--data-dir).
namespace DataFolder {
// Creates the folder on first use; logs an error when it cannot.
const std::filesystem::path& Path();
void Override(const std::filesystem::path& folder);
}  // namespace DataFolder

}  // namespace engine
