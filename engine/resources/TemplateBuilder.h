#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldContext.h"

namespace engine {

// The template loader's worker: turns one document into a dormant tree, reporting through the
// context. BuildTemplate (TemplateLoader.h) is the way in; it owns the context, resolves the
// deferred references and then calls CheckRequired.
class TemplateBuilder {
public:
    explicit TemplateBuilder(ReadContext& context) : ctx_(context) {}

    // An object entry or a prefab instance entry (one with a "prefab" key); null when the entry
    // cannot become an object at all. Every other error leaves the object in place.
    std::unique_ptr<SceneObject> Object(const nlohmann::json& j, int depth);
    // Reports required references left unset; only meaningful once references are resolved.
    void CheckRequired();

private:
    // A required field to check once references resolve, with the JSON path to blame.
    struct RequiredCheck {
        const Component* component;
        const TypeInfo* type;
        const FieldInfo* field;
        std::string pointer;
    };

    std::unique_ptr<SceneObject> PlainObject(const nlohmann::json& j, int depth);
    std::unique_ptr<SceneObject> Instance(const nlohmann::json& j);
    void Overrides(const nlohmann::json& value, SceneObject& instance);
    void OverrideComponents(const nlohmann::json& value, SceneObject& target,
                            const std::string& path);

    void Tag(const nlohmann::json& value, SceneObject& object);
    void Active(const nlohmann::json& value, SceneObject& object);
    void Rotation(const nlohmann::json& value, SceneObject& object);
    void Scale(const nlohmann::json& value, SceneObject& object);
    void Children(const nlohmann::json& value, SceneObject& parent, int depth);
    void Components(const nlohmann::json& value, SceneObject& object);
    void Component(const nlohmann::json& j, SceneObject& object);
    // One "key": value of a component entry or an override: "enabled" or a described field.
    void Member(const std::string& key, const nlohmann::json& value, const TypeInfo& type,
                engine::Component& component);

    ReadContext& ctx_;
    std::vector<RequiredCheck> required_;
};

}  // namespace engine
