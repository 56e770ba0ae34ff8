/*
 * Finds WAV files under the assets folder and keeps the decoded clips in one static cache. Both
 * loaders check the path's text, then go through ClipOfFile, so a file loaded alone and again with
 * its folder yields the same clip object. Folder results are remembered as whole lists on top of
 * that.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

using ClipList = std::vector<std::shared_ptr<const AudioClip>>;

struct ClipCache {
    std::filesystem::path root;
    // By file, so a clip reached both ways is one clip.
    std::map<std::filesystem::path, std::shared_ptr<const AudioClip>> byFile;
    std::map<std::string, ClipList, std::less<>> byFolder;
};

// The cache for the current assets folder.
ClipCache& TheCache() {
    static ClipCache cache;
    // Replacing the cache drops only its own references; clips that sources still hold live on
    // through their shared_ptr.
    if (cache.root != Resources::Root()) {
        cache = ClipCache{Resources::Root(), {}, {}};
    }
    return cache;
}

// Looks at the text alone, not the disk. Parts are compared whole, so "Sounds/../x" is refused
// while "Sounds/a..b" passes. An empty path is refused too, so the assets root itself cannot be
// listed.
bool IsInsideAssets(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    const std::filesystem::path p{std::string(path)};
    return std::none_of(p.begin(), p.end(), [](const auto& part) { return part == ".."; });
}

bool IsWav(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".wav";
}

// Failures are not remembered, so asking again for a broken file reads it and logs again.
std::shared_ptr<const AudioClip> ClipOfFile(ClipCache& cache, const std::filesystem::path& file) {
    if (auto it = cache.byFile.find(file); it != cache.byFile.end()) {
        return it->second;
    }
    auto clip = AudioClip::LoadWav(file);
    if (clip) {
        cache.byFile.emplace(file, clip);
    }
    return clip;
}

std::vector<std::filesystem::path> WavFilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(folder, error);
    // The error code overloads keep the iteration from throwing; an error ends the walk, and the
    // files found so far are still returned.
    for (const std::filesystem::recursive_directory_iterator end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && IsWav(it->path())) {
            files.push_back(it->path());
        }
    }
    if (error && error != std::errc::no_such_file_or_directory) {
        Log::Error("Clip folder {} cannot be read: {}", folder.string(), error.message());
    }
    // Directory order differs between systems; clips of the same name keep the path order.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::shared_ptr<const AudioClip>> Resources::LoadAllClips(std::string_view folder) {
    ClipCache& cache = TheCache();
    // The transparent std::less<> lets a string_view be looked up without building a string.
    if (auto it = cache.byFolder.find(folder); it != cache.byFolder.end()) {
        return it->second;
    }
    if (!IsInsideAssets(folder)) {
        Log::Error("Clip folder \"{}\" is not inside the assets folder", folder);
        return {};
    }
    ClipList clips;
    for (const auto& file : WavFilesUnder(cache.root / std::string(folder))) {
        if (auto clip = ClipOfFile(cache, file)) {
            clips.push_back(std::move(clip));
        }
    }
    std::stable_sort(clips.begin(), clips.end(),
                     [](const auto& a, const auto& b) { return a->name() < b->name(); });
    // An empty or partial list is remembered as well, so files added to the folder later do not
    // show up until the root changes.
    cache.byFolder.emplace(std::string(folder), clips);
    return clips;
}

std::shared_ptr<const AudioClip> Resources::LoadClip(std::string_view path) {
    if (!IsInsideAssets(path)) {
        Log::Error("Clip path \"{}\" is not inside the assets folder", path);
        return nullptr;
    }
    ClipCache& cache = TheCache();
    // The extension is appended as text, so "pen.v2" becomes "pen.v2.wav"; replace_extension would
    // lose the ".v2".
    return ClipOfFile(cache, cache.root / (std::string(path) + ".wav"));
}

}  // namespace engine
