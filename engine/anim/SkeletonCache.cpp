/*
 * Turns a resource name into a path, then returns the data already held for that path or reads,
 * builds and stores it. Only a build without errors is stored, so a failed name goes back to the
 * disk on the next call.
 */
#include "engine/anim/SkeletonCache.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& TheCache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
    return cache;
}

// Looks at whole path parts: "a/../b" is refused, while "a..b" and "npc/Guard" pass. Backslashes
// are refused anywhere, because not every platform treats them as separators.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) {
        return false;
    }
    for (const auto& part : std::filesystem::path(std::string(name))) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonCache::Load(std::string_view name) {
    if (!IsSafeName(name)) {
        Log::Error("Skeleton name \"{}\" is not inside the Skeletons folder", name);
        return nullptr;
    }
    const std::string fileName = "Skeletons/" + std::string(name) + ".json";
    // Keyed by the full path: tests and tools switch the assets folder.
    const std::string path = (Resources::Root() / fileName).string();
    auto& cache = TheCache();
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    // Binary mode hands the parser the file's bytes without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Skeleton \"{}\" not found ({} is missing)", name, fileName);
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    SkeletonLoadResult result = BuildSkeletonFromText(text.str(), std::string(name), fileName);
    for (const auto& error : result.errors) {
        Log::Error("{}", error);
    }
    if (result.data) {
        cache.emplace(path, result.data);
    }
    return result.data;
}

// Drops only the cache's own references: skeletons in use keep their old data, and the next Load
// builds a separate object.
void SkeletonCache::Clear() {
    TheCache().clear();
}

}  // namespace engine
