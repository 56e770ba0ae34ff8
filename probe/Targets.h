#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

namespace inkguard {

// "GameControler.NextStage" → ("GameControler", "NextStage"). Throws ProbeError when there is
// no dot.
std::pair<std::string, std::string> SplitMember(std::string_view text);

// The live component a scenario names: the component of `typeName` on the object at
// `objectPath` (a path from a scene root), or, without a path, the first active one in the
// loaded scenes. Throws ProbeError when the type or the object is unknown.
engine::Component& FindTarget(const std::string& typeName, const std::string& objectPath);

// Resolves a reference path in a scenario value against the loaded scenes.
engine::SceneObject* FindSceneObject(std::string_view path);

}  // namespace inkguard
