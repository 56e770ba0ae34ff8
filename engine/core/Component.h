#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;

// Something attached to a scene object. Plain components hold data (a camera, a label);
// behaviours (Behaviour.h) also receive the lifecycle calls.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    // Enabling or disabling a behaviour on an active object runs OnEnable or OnDisable.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

private:
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
