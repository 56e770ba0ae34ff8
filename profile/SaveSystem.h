#pragma once

#include <filesystem>
#include <optional>

#include "profile/SaveConfig.h"

namespace inkguard {

class VesperSave;

// Moves the profile between memory and the save file "Kelvara.Save" in the data folder.
namespace SaveSystem {

std::filesystem::path SavePath();
// Where an unreadable save file is moved so that nothing the player owned is lost.
std::filesystem::path CorruptPath();

// Writes the profile. The new file replaces the old one whole (written beside it, synced,
// renamed over it), so a crash mid-save leaves the old file. A failure is logged as an error
// and play goes on; the next save point tries again. Returns whether the file was written.
bool SavePlayer(const VesperSave& save);

// The saved profile, or nothing when there is no file (logged as "Save file not found in" and
// the path), when the file holds another class (silently), or when it cannot be read or
// parsed: then a warning names it and it is moved aside as "Kelvara.Save.corrupt".
std::optional<SaveConfig> LoadPlayer();

}  // namespace SaveSystem

}  // namespace inkguard
