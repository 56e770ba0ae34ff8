#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/FieldTraits.h"

namespace engine {

// One data-bound reaction to a click: call the operation `method` (registered by name in the
// ComponentRegistry) on the first component of `target` that has it, with `args`. In data:
//   {"target": "Canvas/MainMenu", "method": "OnSettingButtonClick", "args": [2]}
// `target` is a reference path like any other (FieldTraits<Ref<T>>); `args` may be left out.
struct ClickBinding {
    Ref<SceneObject> target;
    // The path as written, for messages.
    std::string targetPath;
    std::string method;
    json args = json::array();
};

// Calls the binding; a target that is gone, a method no component of it has, or arguments
// that do not fit log an error naming the target and the method. `source` names the caller in
// the message.
void InvokeBinding(const ClickBinding& binding, const std::string& source);

// Reading reports unknown keys, a missing target or method, and args that are no array.
template <>
struct FieldTraits<ClickBinding> {
    static void Read(const json& j, ClickBinding& out, ReadContext& ctx);
    static json Write(const ClickBinding& binding);
    static void Copy(const ClickBinding& src, ClickBinding& dst, const RemapTable& remap);
};

}  // namespace engine
