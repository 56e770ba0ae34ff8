#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "profile/SaveConfig.h"

namespace inkguard {

class VesperSave;

// Moves the profile between memory and the save file "Kelvara.Save" in the data folder. A file
// it cannot use is never lost: one that cannot be opened is left untouched and this run does
// not save over it; one that opens but is not a profile is kept aside as a numbered copy.
namespace SaveSystem {

// The newest this many unusable files are kept; older copies are removed.
inline constexpr int kKeptUnusableFiles = 5;

std::filesystem::path SavePath();
// Where the n-th unusable save file of this data folder is kept: "Kelvara.Save.corrupt.<n>".
std::filesystem::path CorruptPath(int n);
// The kept unusable files, oldest first.
std::vector<std::filesystem::path> CorruptCopies();

// Writes the profile. The new file replaces the old one whole (written beside it, synced,
// renamed over it, the folder synced), so a crash or power loss mid-save leaves the old file.
// A failure is logged as an error and play goes on; the next save point tries again. Refuses,
// silently, while the save file is one that LoadPlayer could not open or keep aside (it said
// so then). Returns whether the file was written.
bool SavePlayer(const VesperSave& save);

// The saved profile, or nothing:
// - no file: logged as "Save file not found in" and the path;
// - a file that cannot be opened (permissions, not a regular file): an error names it, it is
//   left as it is, and saving stays off until a later load reads the file;
// - a file that is not a SaveConfig stream (another class: logged as information; broken or
//   oversized: a warning): kept as the next numbered copy.
std::optional<SaveConfig> LoadPlayer();

// What the save file holds now, read without logging or moving anything; nothing when there is
// no usable file.
std::optional<SaveConfig> PeekSaved();

// Whether SavePlayer refuses to write, and so the profile in memory may differ from the file.
bool SavingBlocked();

}  // namespace SaveSystem

}  // namespace inkguard
