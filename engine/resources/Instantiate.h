#pragma once

#include "engine/core/SceneObject.h"

namespace engine {

// Deep-copies a template or a live object: names, tags, active flags, local poses, and every
// component with its described fields. References that point inside the copied tree are
// remapped to the copies; others keep their target. The copy goes below `parent` (keeping the
// original's local pose) or becomes a root of the active scene, and wakes at once when active.
// Components of types never described are left out, with an error naming them.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
// The same copy, dormant and owned by the caller (for a scene load that places it itself).
std::unique_ptr<SceneObject> CopyDetached(const SceneObject& original);

template <class T>
T& Instantiate(const T& component, SceneObject* parent = nullptr) {
    SceneObject& copy = Instantiate(component.sceneObject(), parent);
    return *copy.GetComponent<T>();
}

}  // namespace engine
