#pragma once

namespace engine {

// Describes the engine's own component types (fields and methods by name) in the registry.
// Idempotent; the game calls it before loading any template.
void RegisterEngineComponents();

}  // namespace engine
