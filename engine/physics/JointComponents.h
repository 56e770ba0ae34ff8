#pragma once

namespace engine {

// Describes the joints (Joint, RevoluteJoint, DistanceJoint, WeldJoint, WheelJoint) with their
// fields by name in the component registry, so templates can write
// {"type": "RevoluteJoint", "connectedBody": "Anchor", "anchor": [0, 2]}. Called by
// RegisterEngineComponents, after Behaviour is described.
void RegisterJointComponents();

}  // namespace engine
