#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// File access that reports failures as text instead of throwing; callers decide what to log.
namespace engine {

struct FileReadResult {
    bool ok = false;
    std::vector<std::uint8_t> bytes;  // the whole file when ok
    std::string error;                // names the path and the reason when not ok
};

// Reads the whole regular file at path; refuses one larger than maxBytes.
FileReadResult ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces the file at path with bytes so that readers see either the old or the new content:
// writes and syncs path + ".tmp" in the same folder, then renames it over path. Leaves no
// temporary file behind on failure. Returns empty on success, else the error text.
std::string WriteFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes);

// Renames from to to, replacing an existing to. Returns empty on success, else the error text.
std::string MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Whether anything exists at path; false when that cannot be determined.
bool FileExists(const std::filesystem::path& path);

}  // namespace engine
