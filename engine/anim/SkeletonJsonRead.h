#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/resources/FieldContext.h"

// Pieces of the skeleton file reader, shared between its files and the StateAnimator's
// state reader. Errors go to the context with the JSON path.
namespace engine::skeleton_json {

using json = nlohmann::json;

// Visits every member of an object as read(key, value) with the path stepped into it;
// members not in `known` are reported. False when `j` is not an object.
template <class F>
bool ForMembers(const json& j, std::initializer_list<std::string_view> known, ReadContext& ctx,
                F&& read) {
    if (!j.is_object()) {
        ctx.Error(std::string("expected an object, found ") + j.type_name());
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        ReadContext::Path at(ctx, key);
        bool isKnown = false;
        for (std::string_view k : known) {
            isKnown = isKnown || k == key;
        }
        if (isKnown) {
            read(key, value);
        } else {
            ctx.Error("unknown key \"" + key + "\"");
        }
    }
    return true;
}

// A non-empty string.
bool ReadName(const json& j, std::string& out, ReadContext& ctx);

// The "animations" member; bones and slots are already read.
void ReadAnimations(const json& j, SkeletonData& data, ReadContext& ctx);

}  // namespace engine::skeleton_json
