#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: an ordered list of root objects. The World holds the active scene and the
// scene of objects kept across scene loads. Main thread only, like every scene object in it:
// other threads hand work over through the main-thread dispatcher.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // -1 for the scene of objects kept across loads.
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // Root by name, or a path below it ("Canvas/MainMenu"); null when absent.
    SceneObject* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class World;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
