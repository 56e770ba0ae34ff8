#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

// Builds a dormant scene-object tree from a template document:
//   {"name": "Stage7", "tag": "Wall", "active": true, "position": [x, y, z],
//    "rotation": [x, y, z] (degrees; a number is the z angle), "scale": [x, y, z] or s,
//    "components": [{"type": "GameControler", "enabled": true, <field>: <value>, ...}],
//    "children": [ ...objects... ]}
// A tag must be one the registry knows (ComponentRegistry::RegisterTags).
//
// Every error names `fileName` and the JSON path: unknown keys, types, fields and tags, wrong
// value types, references that lead nowhere, required references left unset (a field
// described Required). A template with any error yields no tree.
struct TemplateLoadResult {
    std::unique_ptr<SceneObject> root;
    std::vector<std::string> errors;
};

TemplateLoadResult BuildTemplate(const nlohmann::json& document, std::string_view fileName);
// Parses the text first; a syntax error is reported with its byte position.
TemplateLoadResult BuildTemplateFromText(std::string_view text, std::string_view fileName);

}  // namespace engine
