#pragma once

namespace inkguard {

// Describes the engine's and the game's component types (fields and methods by name) so that
// templates, button bindings and the probe can reach them. Idempotent.
void RegisterGameComponents();

}  // namespace inkguard
