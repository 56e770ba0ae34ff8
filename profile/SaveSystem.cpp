#include "profile/SaveSystem.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "profile/SaveFileFormat.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {

// A save stream is a few hundred bytes; anything far larger is not ours.
constexpr std::size_t kMaxSaveFileBytes = 64 * 1024;

void MoveAside(const std::filesystem::path& path, const std::string& reason) {
    engine::Log::Warning("Save file {} cannot be used ({}); starting from a new profile",
                         path.string(), reason);
    const std::string error = engine::MoveFileReplacing(path, SaveSystem::CorruptPath());
    if (error.empty()) {
        engine::Log::Warning("The unreadable save file was kept as {}",
                             SaveSystem::CorruptPath().string());
    } else {
        engine::Log::Error("Could not move the unreadable save file aside: {}", error);
    }
}

}  // namespace

std::filesystem::path SaveSystem::SavePath() {
    return engine::DataFolder::Path().string() + "/Kelvara.Save";
}

std::filesystem::path SaveSystem::CorruptPath() {
    return engine::DataFolder::Path().string() + "/Kelvara.Save.corrupt";
}

bool SaveSystem::SavePlayer(const VesperSave& save) {
    const std::filesystem::path path = SavePath();
    const std::vector<std::uint8_t> bytes = EncodeSaveConfig(save.Snapshot());
    const std::string error = engine::WriteFileAtomically(path, bytes);
    if (!error.empty()) {
        engine::Log::Error("Could not save the profile: {}", error);
        return false;
    }
    return true;
}

std::optional<SaveConfig> SaveSystem::LoadPlayer() {
    const std::filesystem::path path = SavePath();
    if (!engine::FileExists(path)) {
        engine::Log::Info("Save file not found in{}", path.string());
        return std::nullopt;
    }
    engine::FileReadResult file = engine::ReadFileBytes(path, kMaxSaveFileBytes);
    if (!file.ok) {
        MoveAside(path, file.error);
        return std::nullopt;
    }
    SaveDecodeResult decoded = DecodeSaveConfig(file.bytes);
    switch (decoded.status) {
        case SaveDecodeStatus::Ok:
            return decoded.config;
        case SaveDecodeStatus::NotSaveConfig:
            return std::nullopt;
        case SaveDecodeStatus::Malformed:
            MoveAside(path, decoded.error);
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace inkguard
