#pragma once

#include "engine/resources/ComponentRegistry.h"

namespace inkguard {

// Describes the sound manager with its clip lists, sources and playing methods.
void RegisterAudioComponents(engine::ComponentRegistry& registry);

}  // namespace inkguard
