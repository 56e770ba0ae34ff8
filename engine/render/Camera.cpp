#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Camera* Camera::main() {
    return static_cast<Camera*>(World::Current().FindComponent([](const Component& c) {
        return c.tag() == "MainCamera" && dynamic_cast<const Camera*>(&c) != nullptr;
    }));
}

}  // namespace engine
