#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// File access that reports failures as text instead of throwing; callers decide what to log.
namespace engine {

// Why a read failed: the file could not be reached at all (permissions, not a regular file, an
// I/O error), or it was read but is larger than the caller allows.
enum class FileReadFailure { None, CannotOpen, TooLarge };

struct FileReadResult {
    bool ok = false;
    std::vector<std::uint8_t> bytes;  // the whole file when ok
    std::string error;                // names the path and the reason when not ok
    FileReadFailure failure = FileReadFailure::None;
};

// Reads the whole regular file at path; refuses one larger than maxBytes.
FileReadResult ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces the file at path with bytes so that readers see either the old or the new content,
// also after a power loss: writes and syncs a temporary file of a name no other writer uses
// (path + ".tmp-" + process id + "-" + a counter) in the same folder, renames it over path and
// syncs the folder. Leaves no temporary file behind on failure and never touches another
// writer's temporary. Returns empty on success, else the error text.
std::string WriteFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes);

// Renames from to to, failing when something already exists at to: an earlier file is never
// replaced. Returns empty on success, else the error text.
std::string MoveFileKeeping(const std::filesystem::path& from, const std::filesystem::path& to);

// A temporary file name beside path that no other writer uses: path + ".tmp-" + process id +
// "-" + a counter. A temporary left by a crashed writer of the same process id could still hold
// a name, so a writer tries up to kTemporaryNameAttempts names. Any thread.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path);
inline constexpr int kTemporaryNameAttempts = 8;

// Makes the renames done in folder durable. Returns empty on success, else the error text.
std::string SyncFolder(const std::filesystem::path& folder);

// Whether anything exists at path; false when that cannot be determined.
bool FileExists(const std::filesystem::path& path);

}  // namespace engine
