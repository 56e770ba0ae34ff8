#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

// Builds skeleton data from a skeleton document:
//   {"bones": [{"name": "hip", "parent": "root", "x": 0, "y": 0.6, "rotation": 0,
//               "scaleX": 1, "scaleY": 1, "length": 0.3}, ...],      parents first
//    "slots": [{"name": "head", "bone": "head", "attachment": "head", "color": "#FFFFFF"},
//              ...],                                                 back to front
//    "skins": {"default": {"<slot>": {"<attachment>": {"shape": "circle", "radius": 0.5,
//              "x": 0, "y": 0, "rotation": 0, "fill": "#F6C7A1", "outline": "#2B2320",
//              "outlineWidth": 0.06}, ...}}, "skin_1/skin_1_hair": {...}},
//    "animations": {"idle/idle1": {"duration": 2,
//        "bones": {"<bone>": {"rotate": [[t, deg], ...], "translate": [[t, x, y], ...],
//                             "scale": [[t, sx, sy], ...]}},
//        "slots": {"<slot>": {"attachment": [[t, "name" or null], ...],
//                             "color": [[t, "#RRGGBBAA"], ...]}}}}}
// Shapes: "box" (size, corner), "circle" (radius), "polygon" (points), "capsule" (size),
// "line" (points, width, closed). A key may end with "linear", "stepped" or "smooth" for the
// span to the next key. An animation lasts until its last key unless "duration" says longer.
// Every error names `fileName`, the JSON path and the name that is missing; a document with
// any error yields no data.
struct SkeletonLoadResult {
    std::shared_ptr<const SkeletonData> data;
    std::vector<std::string> errors;
};

SkeletonLoadResult BuildSkeleton(const nlohmann::json& document, std::string name,
                                 std::string fileName);
// Parses the text first; a syntax error is reported with its byte position.
SkeletonLoadResult BuildSkeletonFromText(std::string_view text, std::string name,
                                         std::string fileName);

}  // namespace engine
