/*
 * Runs one template document through parsing, building, reference resolution and the
 * required-field check, in that order. The result carries either a tree or the errors, so a partly
 * built tree is never returned.
 */
#include "engine/resources/TemplateLoader.h"

#include "engine/resources/Resources.h"
#include "engine/resources/TemplateBuilder.h"

namespace engine {

TemplateLoadResult BuildTemplate(const nlohmann::json& document, std::string_view fileName) {
    TemplateLoadResult result;
    SceneObject* root = nullptr;
    // The lambda captures root by reference because the tree does not exist yet. "@Prefabs/Coin"
    // loads the template "Prefabs/Coin"; other paths are searched from the root.
    ReadContext ctx(std::string(fileName), [&root](std::string_view path) -> SceneObject* {
        if (!path.empty() && path.front() == '@') {
            return Resources::Load(path.substr(1));
        }
        return root ? root->Find(path) : nullptr;
    });
    TemplateBuilder builder(ctx);
    std::unique_ptr<SceneObject> built = builder.Object(document, 0);
    // Must be set before ResolveDeferred, or paths within the tree would find nothing.
    root = built.get();
    if (built) {
        ctx.ResolveDeferred();
        builder.CheckRequired();
    }
    if (!ctx.ok()) {
        result.errors = ctx.errors();
        return result;
    }
    result.root = std::move(built);
    return result;
}

TemplateLoadResult BuildTemplateFromText(std::string_view text, std::string_view fileName) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return {nullptr, {std::string(fileName) + ": " + e.what()}};
    }
    return BuildTemplate(document, fileName);
}

}  // namespace engine
