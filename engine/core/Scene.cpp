/*
 * Holds a scene's root objects and looks one up by path, leaving everything below the root to
 * SceneObject::Find.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

SceneObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name == rootName) {
            // The first root with the name decides, even if the rest of the path is missing below
            // it.
            return slash == std::string_view::npos ? root.get()
                                                   : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

}  // namespace engine
