#pragma once

namespace engine {

// Describes PhysicsBody, the colliders and CompositeCollider, with their fields by name, in the
// component registry, so templates can write {"type": "BoxCollider", "size": [2, 1]}. Called by
// RegisterEngineComponents, after Behaviour is described.
void RegisterPhysicsComponents();

}  // namespace engine
