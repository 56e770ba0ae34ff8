/*
 * Copies a tree of objects in two passes. The first builds the objects and components, noting each
 * original with its copy in the remap table; the second copies the described fields through that
 * table. The order matters because a field may refer to an object that comes later in the walk.
 */
#include "engine/resources/Instantiate.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

namespace {

struct PendingCopy {
    const Component* original;
    Component* copy;
    const TypeInfo* type;
};

// Copies the structure and creates the components; fields come after, once every copy exists.
std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, RemapTable& remap,
                                      std::vector<PendingCopy>& pending) {
    auto copy = SceneObject::CreateDetached(original.name);
    copy->tag = original.tag;
    copy->SetActive(original.activeSelf());
    copy->transform().CopyLocal(original.transform());
    remap.Add(&original, copy.get());
    for (const auto& component : original.components()) {
        const Component& source = *component;
        const TypeInfo* type = ComponentRegistry::Get().Of(source);
        if (!type || !type->create) {
            Log::Error("Instantiate of '{}' leaves out a component of undescribed type {}",
                       original.name, typeid(source).name());
            // The component skipped here never enters the remap table, so a copied reference to it
            // still points at the original.
            continue;
        }
        Component& made = copy->Attach(type->create());
        made.SetEnabled(component->enabled());
        remap.Add(component.get(), &made);
        pending.push_back({component.get(), &made, type});
    }
    for (const auto& child : original.children()) {
        copy->AddChild(CopyTree(*child, remap, pending));
    }
    return copy;
}

}  // namespace

std::unique_ptr<SceneObject> CopyDetached(const SceneObject& original) {
    RemapTable remap;
    std::vector<PendingCopy> pending;
    std::unique_ptr<SceneObject> copy = CopyTree(original, remap, pending);
    // The table is complete from here on, so fields can be copied in any order of components.
    for (const auto& p : pending) {
        for (const FieldInfo* field : p.type->AllFields()) {
            field->copy(*p.original, *p.copy, remap);
        }
    }
    return copy;
}

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
    std::unique_ptr<SceneObject> copy = CopyDetached(original);
    // Joining a tree comes last, because an active copy wakes there and needs its fields filled
    // in.
    return parent ? parent->AddChild(std::move(copy)) : World::Current().AddRoot(std::move(copy));
}

}  // namespace engine
