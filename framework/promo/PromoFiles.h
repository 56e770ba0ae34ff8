#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How promotion files are named, found and cleaned in the promotion folder. A local name is
// never taken from outside text: it is the decimal hash of a checked stem and a fixed
// extension, so it cannot leave the folder. Main thread only (plain file system calls).
namespace Tamsel {

// FNV-1a over the bytes: the same value for the same text on every run and machine.
std::uint32_t PromoNameHash(std::string_view text);

// One file to download.
struct PromoDownloadEntry {
    std::string url;
    std::string extension;
    // The URL's file name up to its first ".", or all of it when it has none.
    std::string stem;
    // PromoNameHash(stem) in decimal, ".", extension.
    std::string fileName;
};

// The entry for `url`: nothing when it is not an http or https address, has no file name,
// or its file name is not a plain name (Utility::GetUrlFilename) or starts with ".".
std::optional<PromoDownloadEntry> PromoEntry(std::string_view url, std::string_view extension);

// The files of `folder` itself (never below it) whose name ends in "." + extension and is not
// one of `keep`: regular files only, not links or folders. In name order; empty when the folder
// cannot be read.
std::vector<std::filesystem::path> PromoFilesToClean(const std::filesystem::path& folder,
                                                     std::string_view extension,
                                                     const std::vector<std::string>& keep);

// Deletes `file` when it is a regular file directly in `folder` (checked again now); a link, a
// folder or anything elsewhere is left alone. Empty on success or when nothing was there, else
// why not.
std::string RemovePromoFile(const std::filesystem::path& folder, const std::filesystem::path& file);

// A regular file (not a link or a folder) is at `file`.
bool IsRegularPromoFile(const std::filesystem::path& file);

}  // namespace Tamsel
