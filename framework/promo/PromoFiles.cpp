/*
 * Turns web addresses into local file names for promotion downloads, and lists and removes files
 * in the promotion folder. Names are built from a hash, so none of the address's own characters
 * reach the disk. Links are examined without being followed, and only regular files are listed or
 * removed.
 */
#include "framework/promo/PromoFiles.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "framework/services/Utility.h"

namespace Tamsel {

namespace fs = std::filesystem;

namespace {

bool IsWebAddress(std::string_view url) {
    const auto starts = [&](std::string_view scheme) {
        return url.size() > scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(), [](char want, char got) {
                   return std::tolower(static_cast<unsigned char>(got)) == want;
               });
    };
    return starts("http://") || starts("https://");
}

}  // namespace

std::uint32_t PromoNameHash(std::string_view text) {
    // This is 32-bit FNV-1a, relying on unsigned wraparound. The hash names files on disk, so
    // changing it would give the same address a different file name.
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::optional<PromoDownloadEntry> PromoEntry(std::string_view url, std::string_view extension) {
    if (!IsWebAddress(url)) {
        return std::nullopt;
    }
    const std::optional<std::string> name = Utility::GetUrlFilename(url);
    // Since the name is not empty and does not start with a dot, the stem cut below has at least
    // one character.
    if (!name || name->empty() || name->front() == '.' ||
        name->find_first_of("/\\") != std::string::npos || name->find("..") != std::string::npos) {
        return std::nullopt;
    }
    PromoDownloadEntry entry;
    entry.url = std::string(url);
    entry.extension = std::string(extension);
    // Cuts at the first dot, so "clip.v2.mp4" gives "clip"; a name without a dot is taken whole.
    entry.stem = name->substr(0, name->find('.'));
    entry.fileName = std::to_string(PromoNameHash(entry.stem)) + "." + entry.extension;
    return entry;
}

bool IsRegularPromoFile(const fs::path& file) {
    std::error_code error;
    // On failure the type is not regular, so the answer is false.
    return fs::symlink_status(file, error).type() == fs::file_type::regular;
}

std::vector<fs::path> PromoFilesToClean(const fs::path& folder, std::string_view extension,
                                        const std::vector<std::string>& keep) {
    std::vector<fs::path> found;
    const std::string suffix = "." + std::string(extension);
    std::error_code error;
    // An error ends the loop and keeps what was found so far; a missing folder gives an empty
    // list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The size test keeps the subtraction below from wrapping and skips a file named just
        // ".mp4".
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 ||
            std::find(keep.begin(), keep.end(), name) != keep.end()) {
            continue;
        }
        if (IsRegularPromoFile(it->path())) {
            found.push_back(it->path());
        }
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

std::string RemovePromoFile(const fs::path& folder, const fs::path& file) {
    std::error_code error;
    // Appending "" ends both paths with a separator, so "promo" and "promo/" match. The comparison
    // is on text alone, and files in subfolders are refused.
    if ((file.parent_path() / "").lexically_normal() != (folder / "").lexically_normal() ||
        !file.has_filename()) {
        return file.string() + " is not in the promotion folder";
    }
    const fs::file_type type = fs::symlink_status(file, error).type();
    // A file already gone counts as removed; empty text means success.
    if (type == fs::file_type::not_found) {
        return {};
    }
    if (type != fs::file_type::regular) {
        return file.string() + " is not a regular file";
    }
    if (!fs::remove(file, error) && error) {
        return file.string() + ": " + error.message();
    }
    return {};
}

}  // namespace Tamsel
