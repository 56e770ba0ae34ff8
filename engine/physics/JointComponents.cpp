/*
 * Lists the joint types in the component registry, pairing the field names used in data with the
 * private members behind them. The shared fields are described once, on Joint, and the four
 * concrete types name it as their base. Values stored this way go past the setters and their
 * Apply, so a living joint follows them when the sync point notices that its keys have changed.
 */
#include "engine/physics/JointComponents.h"

#include "engine/physics/Joint.h"
#include "engine/physics/Joints.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterJointComponents() {
    auto& registry = ComponentRegistry::Get();
    // Joint cannot be created itself, since Make is pure virtual; its entry serves as the base of
    // the types below.
    registry.Describe<Joint>("Joint")
        .Base<Behaviour>()
        .Field("connectedBody", &Joint::connectedBody_)
        .Field("anchor", &Joint::anchor_)
        .Field("connectedAnchor", &Joint::connectedAnchor_)
        .Field("autoConfigure", &Joint::autoConfigure_)
        .Field("collideConnected", &Joint::collideConnected_);
    // A referenceAngle given in data needs autoConfigure false to last: otherwise the angle
    // measured before the joint is first made replaces it.
    registry.Describe<RevoluteJoint>("RevoluteJoint")
        .Base<Joint>()
        .Field("referenceAngle", &RevoluteJoint::referenceAngle_)
        .Field("useLimits", &RevoluteJoint::useLimits_)
        .Field("lowerAngle", &RevoluteJoint::lowerAngle_)
        .Field("upperAngle", &RevoluteJoint::upperAngle_)
        .Field("useMotor", &RevoluteJoint::useMotor_)
        .Field("motorSpeed", &RevoluteJoint::motorSpeed_)
        .Field("maxMotorTorque", &RevoluteJoint::maxMotorTorque_);
    // The constructor turns autoConfigure off, so data that leaves out length gets 1 unless it
    // turns measuring on.
    registry.Describe<DistanceJoint>("DistanceJoint")
        .Base<Joint>()
        .Field("length", &DistanceJoint::length_)
        .Field("rope", &DistanceJoint::rope_)
        .Field("frequency", &DistanceJoint::frequency_)
        .Field("dampingRatio", &DistanceJoint::dampingRatio_);
    registry.Describe<WeldJoint>("WeldJoint")
        .Base<Joint>()
        .Field("referenceAngle", &WeldJoint::referenceAngle_)
        .Field("frequency", &WeldJoint::frequency_)
        .Field("dampingRatio", &WeldJoint::dampingRatio_);
    registry.Describe<WheelJoint>("WheelJoint")
        .Base<Joint>()
        .Field("axis", &WheelJoint::axis_)
        .Field("useLimits", &WheelJoint::useLimits_)
        .Field("lowerTranslation", &WheelJoint::lowerTranslation_)
        .Field("upperTranslation", &WheelJoint::upperTranslation_)
        .Field("useMotor", &WheelJoint::useMotor_)
        .Field("motorSpeed", &WheelJoint::motorSpeed_)
        .Field("maxMotorTorque", &WheelJoint::maxMotorTorque_)
        .Field("frequency", &WheelJoint::frequency_)
        .Field("dampingRatio", &WheelJoint::dampingRatio_);
}

}  // namespace engine
