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
//    "children": [ ...objects or prefab instances... ]}
// A tag must be one the registry knows (ComponentRegistry::RegisterTags).
//
// A prefab instance stands where an object would and places a copy of another template:
//   {"prefab": "@Prefabs/Bomb", "name": "Bomb2", "position": [x, y, z], "rotation": ...,
//    "scale": ..., "mirror": true, "active": true, "tag": "Bomb",
//    "overrides": {"": {"Bomb": {"timeToExplode": 2}},
//                  "Body/Fuse": {"ShapeRenderer": {"color": "#FF0000", "enabled": false}}}}
// - Only "prefab" is needed. "name" defaults to the prefab root's name; the other placement
//   keys replace the prefab root's own values, which it keeps when they are left out.
// - "mirror": true turns the instance 180° about its own y axis after its rotation: drawn and
//   simulated mirrored in x, with the on-screen tilt "rotation" gives. Depth (z) inside the
//   instance turns over with it, so children drawn in front by z are drawn behind.
// - "overrides" maps an object path inside the prefab ("" is its root, "Body/Fuse" a child by
//   names) to component types (the first component that is one, or derives from it) to
//   fields, read with the same field descriptions as a component entry. A path or component
//   type the prefab lacks is an error.
// - Reference paths in override values start at the instance's root, as they did in the
//   prefab; "/Characters/Spot" starts at the root of the template being loaded instead (out
//   of the instance into the enclosing template; at top level "/" changes nothing), and
//   "@Prefabs/Coin" names another template as anywhere.
// - A prefab placing itself, directly or through others, is an error, as is any error of
//   the prefab itself; the instance is then left out.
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
