/*
 * Turns the target of a reference into text for reports: it climbs to the root of the target's
 * tree, takes the path from there and, for a component, adds ":" and the registered type name, or
 * "?" when there is none. A null target gives an empty string.
 */
#include "engine/resources/FieldTraits.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
// "Game/Canvas/MainMenu" for a live object, "@Prefabs/Coin/Sprite" inside a template.
std::string ObjectPath(const SceneObject& object) {
    const SceneObject* root = &object;
    while (root->parent()) {
        root = root->parent();
    }
    const std::string inner = object.PathFrom(*root);
    if (!object.IsLive()) {
        // A detached tree whose root has no resource path falls through to the form that starts
        // with the root's name.
        const std::string resource = Resources::PathOf(*root);
        if (!resource.empty()) {
            return "@" + resource + (inner.empty() ? "" : "/" + inner);
        }
    }
    return inner.empty() ? root->name : root->name + "/" + inner;
}
}  // namespace

std::string DescribeReference(const Object* target) {
    if (const auto* object = dynamic_cast<const SceneObject*>(target)) {
        return ObjectPath(*object);
    }
    if (const auto* component = dynamic_cast<const Component*>(target)) {
        const TypeInfo* type = ComponentRegistry::Get().Of(*component);
        return ObjectPath(component->sceneObject()) + ":" + (type ? type->name : "?");
    }
    return {};
}

}  // namespace engine
