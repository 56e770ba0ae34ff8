#include "engine/resources/TemplateLoader.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

using json = nlohmann::json;

constexpr std::string_view kObjectKeys[] = {"name",     "tag",   "active",     "position",
                                            "rotation", "scale", "components", "children"};
// Deep enough for any real scene; stops a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;

bool IsObjectKey(std::string_view key) {
    for (auto k : kObjectKeys) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

class Builder {
public:
    explicit Builder(ReadContext& ctx) : ctx_(ctx) {}

    std::unique_ptr<SceneObject> Object(const json& j, int depth) {
        if (!j.is_object()) {
            ctx_.Error(std::string("expected an object, found ") + j.type_name());
            return nullptr;
        }
        if (depth > kMaxDepth) {
            ctx_.Error("objects nest deeper than " + std::to_string(kMaxDepth));
            return nullptr;
        }
        std::string name = "GameObject";
        if (auto it = j.find("name"); it != j.end()) {
            ReadContext::Path at(ctx_, "name");
            FieldTraits<std::string>::Read(*it, name, ctx_);
        }
        auto object = SceneObject::CreateDetached(std::move(name));
        for (const auto& [key, value] : j.items()) {
            ReadContext::Path at(ctx_, key);
            if (!IsObjectKey(key)) {
                ctx_.Error("unknown key \"" + key + "\"");
            } else if (key == "tag") {
                FieldTraits<std::string>::Read(value, object->tag, ctx_);
            } else if (key == "active") {
                bool active = true;
                FieldTraits<bool>::Read(value, active, ctx_);
                object->SetActive(active);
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

private:
    void Rotation(const json& value, SceneObject& object) {
        glm::vec3 degrees(0.0f);
        if (value.is_number()) {
            degrees.z = value.get<float>();
        } else {
            FieldTraits<glm::vec3>::Read(value, degrees, ctx_);
        }
        object.transform().SetLocalEulerAngles(degrees);
    }

    void Scale(const json& value, SceneObject& object) {
        if (value.is_number()) {
            object.transform().localScale = glm::vec3(value.get<float>());
        } else {
            FieldTraits<glm::vec3>::Read(value, object.transform().localScale, ctx_);
        }
    }

    void Children(const json& value, SceneObject& parent, int depth) {
        if (!value.is_array()) {
            ctx_.Error(std::string("expected an array, found ") + value.type_name());
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext::Path at(ctx_, i);
            if (auto child = Object(value[i], depth + 1)) {
                parent.AddChild(std::move(child));
            }
        }
    }

    void Components(const json& value, SceneObject& object) {
        if (!value.is_array()) {
            ctx_.Error(std::string("expected an array, found ") + value.type_name());
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext::Path at(ctx_, i);
            Component(value[i], object);
        }
    }

    void Component(const json& j, SceneObject& object) {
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
        if (!type || !type->create) {
            ReadContext::Path at(ctx_, "type");
            ctx_.Error("unknown component type \"" + typeName + "\"");
            return;
        }
        std::unique_ptr<engine::Component> component = type->create();
        for (const auto& [key, value] : j.items()) {
            if (key == "type") {
                continue;
            }
            ReadContext::Path at(ctx_, key);
            if (key == "enabled") {
                bool enabled = true;
                FieldTraits<bool>::Read(value, enabled, ctx_);
                component->SetEnabled(enabled);
                continue;
            }
            const FieldInfo* field = type->FindField(key);
            if (!field) {
                ctx_.Error("\"" + typeName + "\" has no field \"" + key + "\"");
                continue;
            }
            field->read(*component, value, ctx_);
        }
        object.Attach(std::move(component));
    }

    ReadContext& ctx_;
};

}  // namespace

TemplateLoadResult BuildTemplate(const json& document, std::string_view fileName) {
    TemplateLoadResult result;
    SceneObject* root = nullptr;
    ReadContext ctx(std::string(fileName), [&root](std::string_view path) -> SceneObject* {
        if (!path.empty() && path.front() == '@') {
            return Resources::Load(path.substr(1));
        }
        return root ? root->Find(path) : nullptr;
    });
    Builder builder(ctx);
    std::unique_ptr<SceneObject> built = builder.Object(document, 0);
    root = built.get();
    if (built) {
        ctx.ResolveDeferred();
    }
    if (!ctx.ok()) {
        result.errors = ctx.errors();
        return result;
    }
    result.root = std::move(built);
    return result;
}

TemplateLoadResult BuildTemplateFromText(std::string_view text, std::string_view fileName) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        return {nullptr, {std::string(fileName) + ": " + e.what()}};
    }
    return BuildTemplate(document, fileName);
}

}  // namespace engine
