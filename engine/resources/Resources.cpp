/*
 * Keeps one process-wide cache that owns the template trees, keyed by resource path. Load answers
 * from the cache or else checks the path, reads the JSON file and has the template loader build
 * the tree, which may call Load again for templates it refers to. Reset names the assets folder
 * the files are read from and destroys the cached trees, so it ends the life of every pointer Load
 * has returned.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/TemplateLoader.h"

namespace engine {

namespace {

struct Cache {
    std::filesystem::path root;
    std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> templates;
    // Paths being loaded right now: a template that (indirectly) references itself.
    std::set<std::string, std::less<>> loading;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    const std::filesystem::path p{std::string(path)};
    // Whole components are compared, so "a/../b" is refused while "a..b/c" passes.
    for (const auto& part : p) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

void Resources::Reset(const std::filesystem::path& assetsRoot) {
    Cache& cache = TheCache();
    cache.templates.clear();
    cache.loading.clear();
    cache.root = assetsRoot;
}

const std::filesystem::path& Resources::Root() {
    return TheCache().root;
}

SceneObject* Resources::Load(std::string_view path) {
    Cache& cache = TheCache();
    if (auto it = cache.templates.find(path); it != cache.templates.end()) {
        return it->second.get();
    }
    const std::string fileName = std::string(path) + ".json";
    if (!IsSafeResourcePath(path)) {
        Log::Error("Resource path \"{}\" is not inside the assets folder", path);
        return nullptr;
    }
    // A path is in this set only while its tree is being built, so finding it means the request
    // came from inside that build; going on would recurse without end.
    if (cache.loading.contains(path)) {
        Log::Error("{}: the template refers to itself", fileName);
        return nullptr;
    }
    std::ifstream in(cache.root / fileName, std::ios::binary);
    if (!in) {
        Log::Error("Resource \"{}\" not found ({} is missing)", path, fileName);
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();

    cache.loading.emplace(path);
    TemplateLoadResult result = BuildTemplateFromText(text.str(), fileName);
    cache.loading.erase(cache.loading.find(path));
    for (const auto& error : result.errors) {
        Log::Error("{}", error);
    }
    // A failed template is not cached, so the next Load of the path reads the file and logs the
    // errors again.
    if (!result.root) {
        return nullptr;
    }
    SceneObject* root = result.root.get();
    cache.templates.emplace(std::string(path), std::move(result.root));
    return root;
}

std::string Resources::PathOf(const SceneObject& root) {
    for (const auto& [path, object] : TheCache().templates) {
        if (object.get() == &root) {
            return path;
        }
    }
    return {};
}

}  // namespace engine
