/*
 * Walks a template's JSON recursively and builds the matching tree of detached objects. Object
 * sends each entry to PlainObject or Instance; PlainObject creates the object, then hands each key
 * to a helper, and Children leads back to Object one level deeper. Problems go to the shared
 * context under the current JSON path and the walk continues, so one run can report many errors.
 * Component also records required fields, which CheckRequired examines after the whole tree is
 * built and its references are resolved.
 */
#include "engine/resources/TemplateBuilder.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace engine {

namespace {

using json = nlohmann::json;

constexpr std::string_view kObjectKeys[] = {"name",     "tag",   "active",     "position",
                                            "rotation", "scale", "components", "children"};
// Deep enough for any real scene; stops a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;

}  // namespace

std::unique_ptr<SceneObject> TemplateBuilder::Object(const json& j, int depth) {
    if (!j.is_object()) {
        ctx_.Error(std::string("expected an object, found ") + j.type_name());
        return nullptr;
    }
    // The root has depth 0, so an object at depth 64 is still built and one at depth 65 is
    // refused.
    if (depth > kMaxDepth) {
        ctx_.Error("objects nest deeper than " + std::to_string(kMaxDepth));
        return nullptr;
    }
    return j.contains("prefab") ? Instance(j) : PlainObject(j, depth);
}

std::unique_ptr<SceneObject> TemplateBuilder::PlainObject(const json& j, int depth) {
    std::string name = "GameObject";
    // Read ahead of the loop because the object is created with its name; the loop below accepts
    // the "name" key but does nothing more with it.
    if (auto it = j.find("name"); it != j.end()) {
        ReadContext::Path at(ctx_, "name");
        FieldTraits<std::string>::Read(*it, name, ctx_);
    }
    auto object = SceneObject::CreateDetached(std::move(name));
    // nlohmann::json keeps object keys sorted, so the keys are handled alphabetically and not in
    // file order: "children" are built before this object's own "components".
    for (const auto& [key, value] : j.items()) {
        ReadContext::Path at(ctx_, key);
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) ==
            std::end(kObjectKeys)) {
            ctx_.Error("unknown key \"" + key + "\"");
        } else if (key == "tag") {
            Tag(value, *object);
        } else if (key == "active") {
            Active(value, *object);
        } else if (key == "position") {
            FieldTraits<glm::vec3>::Read(value, object->transform().localPosition, ctx_);
        } else if (key == "rotation") {
            Rotation(value, *object);
        } else if (key == "scale") {
            Scale(value, *object);
        } else if (key == "components") {
            Components(value, *object);
        } else if (key == "children") {
            Children(value, *object, depth);
        }
    }
    return object;
}

// Each record holds a raw pointer to its component, so the tree must still be alive when this
// runs.
void TemplateBuilder::CheckRequired() {
    for (const auto& check : required_) {
        // A path that led nowhere has said so already.
        if (!check.field->isSet(*check.component) && !ctx_.HasErrorAt(check.pointer)) {
            ctx_.ErrorAt(check.pointer,
                         "\"" + check.type->name + "\" needs \"" + check.field->name + "\" set");
        }
    }
}

void TemplateBuilder::Tag(const json& value, SceneObject& object) {
    std::string tag;
    FieldTraits<std::string>::Read(value, tag, ctx_);
    // An unregistered tag is reported and the object keeps the tag it had.
    if (!ComponentRegistry::Get().IsKnownTag(tag)) {
        ctx_.Error("unknown tag \"" + tag + "\"");
        return;
    }
    object.tag = std::move(tag);
}

void TemplateBuilder::Active(const json& value, SceneObject& object) {
    // Read into a local first, since the state has to be changed through SetActive.
    bool active = object.activeSelf();
    FieldTraits<bool>::Read(value, active, ctx_);
    object.SetActive(active);
}

void TemplateBuilder::Rotation(const json& value, SceneObject& object) {
    FieldTraits<glm::quat>::Read(value, object.transform().localRotation, ctx_);
}

void TemplateBuilder::Scale(const json& value, SceneObject& object) {
    // A single number scales all three axes alike: 2 becomes (2, 2, 2). Anything else goes to the
    // vector reader.
    if (value.is_number()) {
        object.transform().localScale = glm::vec3(value.get<float>());
    } else {
        FieldTraits<glm::vec3>::Read(value, object.transform().localScale, ctx_);
    }
}

void TemplateBuilder::Children(const json& value, SceneObject& parent, int depth) {
    if (!value.is_array()) {
        ctx_.Error(std::string("expected an array, found ") + value.type_name());
        return;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        ReadContext::Path at(ctx_, i);
        // An entry that cannot become an object is skipped, and its siblings are still built so
        // that their errors are reported too.
        if (auto child = Object(value[i], depth + 1)) {
            parent.AddChild(std::move(child));
        }
    }
}

void TemplateBuilder::Components(const json& value, SceneObject& object) {
    if (!value.is_array()) {
        ctx_.Error(std::string("expected an array, found ") + value.type_name());
        return;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        ReadContext::Path at(ctx_, i);
        Component(value[i], object);
    }
}

void TemplateBuilder::Component(const json& j, SceneObject& object) {
    if (!j.is_object()) {
        ctx_.Error(std::string("expected a component object, found ") + j.type_name());
        return;
    }
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
        ctx_.Error("a component needs a \"type\" string");
        return;
    }
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = ComponentRegistry::Get().Find(typeName);
    // A registered type may lack a create function; it cannot be instantiated, so it is reported
    // like an unknown one.
    if (!type || !type->create) {
        ReadContext::Path at(ctx_, "type");
        ctx_.Error("unknown component type \"" + typeName + "\"");
        return;
    }
    // The type is written with its namespace because this class has a method named Component that
    // hides it. The component is attached before its fields are read, so a bad field does not
    // remove it.
    engine::Component& component = object.Attach(type->create());
    for (const auto& [key, value] : j.items()) {
        if (key != "type") {
            Member(key, value, *type, component);
        }
    }
    // Walks the type's fields and not the entry's keys, so a required field that the JSON leaves
    // out is recorded as well. The path is stored as text because the context will have moved on
    // when CheckRequired runs.
    for (const FieldInfo* field : type->AllFields()) {
        if (field->required) {
            ReadContext::Path at(ctx_, field->name);
            required_.push_back({&component, type, field, ctx_.pointer()});
        }
    }
}

void TemplateBuilder::Member(const std::string& key, const json& value, const TypeInfo& type,
                             engine::Component& component) {
    ReadContext::Path at(ctx_, key);
    // Handled ahead of the field look-up, so a described field with this name would not be reached
    // from here.
    if (key == "enabled") {
        bool enabled = component.enabled();
        FieldTraits<bool>::Read(value, enabled, ctx_);
        component.SetEnabled(enabled);
        return;
    }
    const FieldInfo* field = type.FindField(key);
    if (!field) {
        ctx_.Error("\"" + type.name + "\" has no field \"" + key + "\"");
        return;
    }
    field->read(component, value, ctx_);
}

}  // namespace engine
