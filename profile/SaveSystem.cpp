/*
 * Loads and stores the profile's save file and sets unusable ones aside. LoadPlayer reads and
 * decodes the file; one that opens but holds no profile is moved to a numbered copy, and one that
 * cannot be opened or moved has its path blocked. SavePlayer checks that block before writing, so
 * a load has to come before the first save for the block to protect the file. The blocked path is
 * the only state kept here between calls; copy numbers are worked out from the folder each time.
 */
#include "profile/SaveSystem.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "profile/SaveFileFormat.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {

// A save stream is a few hundred bytes; anything far larger is not ours.
constexpr std::size_t kMaxSaveFileBytes = 64 * 1024;
constexpr std::string_view kCorruptPrefix = "Kelvara.Save.corrupt.";

// The save file this run must not write over, when there is one.
std::optional<std::filesystem::path>& BlockedPath() {
    // Holds a path, not a flag, so the block covers just that file: if SavePath() comes to name
    // another one, saving there is allowed. An empty value equals no path.
    static std::optional<std::filesystem::path> blocked;
    return blocked;
}

void BlockSaving(const std::filesystem::path& path, const std::string& reason) {
    // Repeated loads of a file that still cannot be opened log the error only once.
    if (BlockedPath() == path) {
        return;
    }
    BlockedPath() = path;
    engine::Log::Error("{}; the file is left as it is and this run plays on without saving",
                       reason);
}

// The number n of a kept copy named "Kelvara.Save.corrupt.<n>", or 0.
int CopyNumber(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    if (!name.starts_with(kCorruptPrefix)) {
        return 0;
    }
    const std::string_view digits = std::string_view(name).substr(kCorruptPrefix.size());
    int n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole rest of the name must be a positive number that fits an int: "12" gives 12, while
    // "3x", "0", "-4", no digits or an overflow give 0.
    return error == std::errc{} && end == digits.data() + digits.size() && n > 0 ? n : 0;
}

void RemoveOldCopies() {
    const std::vector<std::filesystem::path> copies = SaveSystem::CorruptCopies();
    // The sizes are unsigned, so subtracting without the comparison would wrap around for fewer
    // than five copies. With 7 copies the excess is 2, and the two lowest numbers go.
    const std::size_t excess = copies.size() > SaveSystem::kKeptUnusableFiles
                                   ? copies.size() - SaveSystem::kKeptUnusableFiles
                                   : 0;
    for (std::size_t i = 0; i < excess; ++i) {
        std::error_code error;
        std::filesystem::remove(copies[i], error);
        if (error) {
            engine::Log::Warning("Could not remove the old copy {}: {}", copies[i].string(),
                                 error.message());
        }
    }
}

// Keeps the unusable file as the next numbered copy, so a later save cannot overwrite it.
void KeepAside(const std::filesystem::path& path, engine::LogLevel level) {
    const std::vector<std::filesystem::path> copies = SaveSystem::CorruptCopies();
    // One above the highest number, not the count plus one: with copies 3 to 7 kept, the count
    // would give 6, which is taken, while this gives 8.
    const int next = copies.empty() ? 1 : CopyNumber(copies.back()) + 1;
    const std::filesystem::path copy = SaveSystem::CorruptPath(next);
    const std::string error = engine::MoveFileKeeping(path, copy);
    if (!error.empty()) {
        // The next save would write over a file that could not be moved away, so saving is blocked
        // instead.
        BlockSaving(path, "Could not keep the unusable save file aside (" + error + ")");
        return;
    }
    engine::Log::Write(level, "The unusable save file was kept as " + copy.string());
    // Runs only after the move succeeded, so a failed move costs no older copy.
    RemoveOldCopies();
}

void KeepBroken(const std::filesystem::path& path, const std::string& reason) {
    engine::Log::Warning("Save file {} cannot be used ({}); starting from a new profile",
                         path.string(), reason);
    KeepAside(path, engine::LogLevel::Warning);
}

}  // namespace

std::filesystem::path SaveSystem::SavePath() {
    return engine::DataFolder::Path().string() + "/Kelvara.Save";
}

std::filesystem::path SaveSystem::CorruptPath(int n) {
    return engine::DataFolder::Path() / (std::string(kCorruptPrefix) + std::to_string(n));
}

std::vector<std::filesystem::path> SaveSystem::CorruptCopies() {
    std::vector<std::filesystem::path> copies;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::DataFolder::Path(), error)) {
        if (CopyNumber(entry.path()) > 0) {
            copies.push_back(entry.path());
        }
    }
    // Sorted by number, because by name 10 would come before 9. KeepAside and RemoveOldCopies both
    // depend on this order.
    std::sort(copies.begin(), copies.end(),
              [](const auto& a, const auto& b) { return CopyNumber(a) < CopyNumber(b); });
    return copies;
}

bool SaveSystem::SavePlayer(const VesperSave& save) {
    const std::filesystem::path path = SavePath();
    if (BlockedPath() == path) {
        return false;
    }
    const std::vector<std::uint8_t> bytes = EncodeSaveConfig(save.Snapshot());
    const std::string error = engine::WriteFileAtomically(path, bytes);
    if (!error.empty()) {
        engine::Log::Error("Could not save the profile: {}", error);
        return false;
    }
    return true;
}

// Leaves BlockedPath() alone, so calling it never changes whether SavePlayer may write.
std::optional<SaveConfig> SaveSystem::PeekSaved() {
    const engine::FileReadResult file = engine::ReadFileBytes(SavePath(), kMaxSaveFileBytes);
    if (!file.ok) {
        return std::nullopt;
    }
    SaveDecodeResult decoded = DecodeSaveConfig(file.bytes);
    if (decoded.status != SaveDecodeStatus::Ok) {
        return std::nullopt;
    }
    return decoded.config;
}

bool SaveSystem::SavingBlocked() {
    return BlockedPath() == SavePath();
}

std::optional<SaveConfig> SaveSystem::LoadPlayer() {
    const std::filesystem::path path = SavePath();
    if (!engine::FileExists(path)) {
        // With no file there is nothing to protect, so the next save may create one.
        BlockedPath().reset();
        engine::Log::Info("Save file not found in{}", path.string());
        return std::nullopt;
    }
    engine::FileReadResult file = engine::ReadFileBytes(path, kMaxSaveFileBytes);
    // Tested before the general failure below: a file that cannot be opened is not known to be
    // broken, so it is not moved aside.
    if (file.failure == engine::FileReadFailure::CannotOpen) {
        BlockSaving(path, "Cannot open the save file: " + file.error);
        return std::nullopt;
    }
    // Has to come before KeepBroken and KeepAside, which may set the block again; a reset after
    // them would undo it.
    BlockedPath().reset();
    if (!file.ok) {
        KeepBroken(path, file.error);
        return std::nullopt;
    }
    SaveDecodeResult decoded = DecodeSaveConfig(file.bytes);
    switch (decoded.status) {
        case SaveDecodeStatus::Ok:
            return decoded.config;
        case SaveDecodeStatus::NotSaveConfig:
            // Another class's stream counts as no save without a warning; its bytes are kept.
            engine::Log::Info("Save file {} holds no profile; starting from a new profile",
                              path.string());
            KeepAside(path, engine::LogLevel::Info);
            return std::nullopt;
        case SaveDecodeStatus::Malformed:
            KeepBroken(path, decoded.error);
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace inkguard
