// Prefab instance entries of a template: a copy of another template, placed and overridden.
#include <algorithm>
#include <iterator>
#include <numbers>
#include <string_view>

#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateBuilder.h"

namespace engine {

namespace {

using json = nlohmann::json;

// A key added here also needs its own branch in Instance, or it is accepted and has no effect.
// "prefab" has no branch because it is handled before the loop.
constexpr std::string_view kInstanceKeys[] = {"prefab", "name",   "position", "rotation", "scale",
                                              "mirror", "active", "tag",      "overrides"};

// Tells which finder an override's path belongs to: "@Prefabs/Coin" and "/Canvas" go to the outer
// one, "Canvas/Icon" stays within the instance. An empty path counts as inside.
bool StartsReferenceOutOfInstance(std::string_view path) {
    return !path.empty() && (path.front() == '@' || path.front() == '/');
}

// The first component of `object` that is a `type` (or derives from it).
Component* FindComponentOf(const SceneObject& object, const TypeInfo& type) {
    // Components the registry does not know are passed over. When several match, the first in the
    // object's own order wins.
    for (const auto& component : object.components()) {
        const TypeInfo* actual = ComponentRegistry::Get().Of(*component);
        if (actual && actual->IsA(type)) {
            return component.get();
        }
    }
    return nullptr;
}

}  // namespace

// The entry must contain "prefab", since indexing a const json object does not check for a missing
// key. Returns null only when the prefab cannot be named or loaded; errors in other keys are
// reported and the instance is still returned.
std::unique_ptr<SceneObject> TemplateBuilder::Instance(const json& j) {
    SceneObject* prefab = nullptr;
    {
        ReadContext::Path at(ctx_, "prefab");
        const json& value = j["prefab"];
        const std::string path = value.is_string() ? value.get<std::string>() : std::string{};
        // A value that is not a string became an empty path above, so it gets the same error. The
        // minimum of two characters also refuses a lone "@".
        if (path.size() < 2 || path.front() != '@') {
            ctx_.Error("expected a template path after \"@\" (\"@Prefabs/Bomb\")");
            return nullptr;
        }
        // Loading it there reports its own errors, and a prefab that places itself, however
        // indirectly, as a template that refers to itself.
        prefab = Resources::Load(std::string_view(path).substr(1));
        if (!prefab) {
            ctx_.Error("the prefab \"" + path + "\" cannot be loaded");
            return nullptr;
        }
    }
    // Every change below is made to this copy, so the loaded prefab keeps its own values for the
    // next instance.
    std::unique_ptr<SceneObject> instance = CopyDetached(*prefab);
    // Only noted during the loop and applied after it. The JSON library walks keys in alphabetical
    // order, so "mirror" comes before "rotation", and a turn made at once would be overwritten.
    bool mirror = false;
    for (const auto& [key, value] : j.items()) {
        ReadContext::Path at(ctx_, key);
        if (std::find(std::begin(kInstanceKeys), std::end(kInstanceKeys), key) ==
            std::end(kInstanceKeys)) {
            ctx_.Error("unknown key \"" + key + "\" for a prefab instance");
        } else if (key == "name") {
            FieldTraits<std::string>::Read(value, instance->name, ctx_);
        } else if (key == "tag") {
            Tag(value, *instance);
        } else if (key == "active") {
            Active(value, *instance);
        } else if (key == "position") {
            FieldTraits<glm::vec3>::Read(value, instance->transform().localPosition, ctx_);
        } else if (key == "rotation") {
            Rotation(value, *instance);
        } else if (key == "scale") {
            Scale(value, *instance);
        } else if (key == "mirror") {
            FieldTraits<bool>::Read(value, mirror, ctx_);
        } else if (key == "overrides") {
            Overrides(value, *instance);
        }
    }
    if (mirror) {
        // About its own y axis, after its rotation: the mirror image keeps the on-screen tilt.
        glm::quat& rotation = instance->transform().localRotation;
        // Multiplying on the right applies the half turn in the instance's own axes. Without a
        // "rotation" key it is added to the rotation that came from the prefab.
        rotation = rotation * glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0, 1, 0));
    }
    return instance;
}

// Lookups deferred while the scope lives keep a copy of its finder, which holds a plain pointer to
// the instance. The instance must therefore stay alive until ResolveDeferred has run. The outer
// finder is captured by value, because the scope replaces the one in the context.
void TemplateBuilder::Overrides(const json& value, SceneObject& instance) {
    if (!value.is_object()) {
        ctx_.Error(std::string("expected an object of object paths, found ") + value.type_name());
        return;
    }
    // Paths in override values start at the instance's root; "@" and "/" paths reach out.
    ReadContext::FinderScope scope(
        ctx_, [outer = ctx_.finder(), root = &instance](std::string_view path) -> SceneObject* {
            if (StartsReferenceOutOfInstance(path)) {
                return outer ? outer(path) : nullptr;
            }
            return root->Find(path);
        });
    for (const auto& [path, components] : value.items()) {
        ReadContext::Path at(ctx_, path);
        SceneObject* target = instance.Find(path);
        // A wrong path costs only its own entry; the remaining overrides are still applied.
        if (!target) {
            ctx_.Error("the prefab has no object at \"" + path + "\"");
            continue;
        }
        OverrideComponents(components, *target, path);
    }
}

// Goes from type name to component to field, reporting a mismatch at the level where it occurs and
// moving on to the next entry. The name may be that of a base type: FindComponentOf then picks the
// first component that derives from it.
void TemplateBuilder::OverrideComponents(const json& value, SceneObject& target,
                                         const std::string& path) {
    if (!value.is_object()) {
        ctx_.Error(std::string("expected an object of component types, found ") +
                   value.type_name());
        return;
    }
    for (const auto& [typeName, fields] : value.items()) {
        ReadContext::Path at(ctx_, typeName);
        const TypeInfo* type = ComponentRegistry::Get().Find(typeName);
        if (!type) {
            ctx_.Error("unknown component type \"" + typeName + "\"");
            continue;
        }
        engine::Component* component = FindComponentOf(target, *type);
        if (!component) {
            ctx_.Error("the object at \"" + path + "\" has no \"" + typeName + "\"");
            continue;
        }
        if (!fields.is_object()) {
            ctx_.Error(std::string("expected an object of fields, found ") + fields.type_name());
            continue;
        }
        for (const auto& [key, field] : fields.items()) {
            Member(key, field, *type, *component);
            // The prefab itself was checked; only what an override sets can leave a gap.
            const FieldInfo* info = type->FindField(key);
            // The info is null for a key that is not a field of the type, and then there is
            // nothing to record.
            if (info && info->required) {
                ReadContext::Path fieldAt(ctx_, key);
                // Whether the field is set cannot be tested yet, because reading a reference only
                // defers its lookup. The component, field and pointer are kept so that the test
                // can be made later and still name this place in the data.
                required_.push_back({component, type, info, ctx_.pointer()});
            }
        }
    }
}

}  // namespace engine
