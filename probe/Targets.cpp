/*
 * Turns the names written in a scenario into live objects and components. SplitMember separates
 * type and member, and FindTarget finds the component, using FindSceneObject when a path is given.
 * SplitMember and FindTarget throw on failure, while FindSceneObject returns a pointer the caller
 * has to check.
 */
#include "probe/Targets.h"

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "probe/ProbeError.h"

namespace inkguard {

// Splits at the first dot, so "A.b.c" gives "A" and "b.c". An empty half, as in ".x" or "x.", is
// refused like a missing dot.
std::pair<std::string, std::string> SplitMember(std::string_view text) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) {
        throw ProbeError("expected \"Type.member\", got \"" + Excerpt(text) + "\"");
    }
    return {std::string(text.substr(0, dot)), std::string(text.substr(dot + 1))};
}

// A leading '@' loads from the resources instead of searching the scenes. Otherwise the active
// scene goes first, so it wins when the persistent scene has the same path.
engine::SceneObject* FindSceneObject(std::string_view path) {
    if (!path.empty() && path.front() == '@') {
        return engine::Resources::Load(path.substr(1));
    }
    engine::World& world = engine::World::Current();
    if (engine::SceneObject* found = world.activeScene().Find(path)) {
        return found;
    }
    return world.persistentScene().Find(path);
}

engine::Component& FindTarget(const std::string& typeName, const std::string& objectPath) {
    const engine::TypeInfo* type = engine::ComponentRegistry::Get().Find(typeName);
    if (!type) {
        throw ProbeError("unknown type \"" + Excerpt(typeName) + "\"");
    }
    // Accepts types derived from the named one; a component with no registered type never matches.
    auto matches = [type](const engine::Component& c) {
        const engine::TypeInfo* own = engine::ComponentRegistry::Get().Of(c);
        return own && own->IsA(*type);
    };
    if (objectPath.empty()) {
        if (engine::Component* found = engine::World::Current().FindComponent(matches)) {
            return *found;
        }
        throw ProbeError("no active " + Excerpt(typeName) + " in the loaded scenes");
    }
    engine::SceneObject* object = FindSceneObject(objectPath);
    if (!object) {
        throw ProbeError("no object at \"" + Excerpt(objectPath) + "\"");
    }
    // With several matches on the object, the first in its component order is taken.
    for (const auto& component : object->components()) {
        if (matches(*component)) {
            return *component;
        }
    }
    throw ProbeError("the object at \"" + Excerpt(objectPath) + "\" has no " + Excerpt(typeName));
}

}  // namespace inkguard
