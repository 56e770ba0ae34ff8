/*
 * Turns the fields of the four joint types into Box2D joints through the hooks that Joint calls.
 * Problem vets the fields, MeasureRestPose may fill some in, Make creates the joint from the
 * values that shape it, and Tune then writes the rest to it. The two key methods mirror that
 * split: a field read in Make belongs in AddShape and one read in Tune in AddTuning, or a change
 * written as data goes unnoticed. Setters store first and then call Apply. Angles are kept in
 * degrees and become radians where they are handed to Box2D.
 */
#include "engine/physics/Joints.h"

#include <box2d/b2_distance_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

namespace {

bool Finite(float value) {
    return std::isfinite(value);
}

// What is wrong with a limit pair, a motor or a spring; empty when nothing is.
std::string LimitProblem(float lower, float upper) {
    // Tested before the comparison: a NaN compares false and would be reported as a reversed pair,
    // while -infinity to infinity would pass.
    if (!Finite(lower) || !Finite(upper)) {
        return "has limits that are not finite";
    }
    // Equal limits are allowed; they leave a single permitted value.
    return lower <= upper ? std::string() : "has its lower limit above its upper limit";
}

// The speed may be negative, as its sign gives the direction; the torque is a strength and may not
// be.
std::string MotorProblem(float speed, float torque) {
    if (!Finite(speed)) {
        return "has a motor speed that is not finite";
    }
    return Finite(torque) && torque >= 0.0f ? std::string()
                                            : "has a motor torque that is negative or not finite";
}

std::string SpringProblem(float frequency, float dampingRatio) {
    const bool fine =
        Finite(frequency) && frequency >= 0.0f && Finite(dampingRatio) && dampingRatio >= 0.0f;
    return fine ? std::string()
                : "has a spring frequency or damping ratio that is negative or not finite";
}

// The first problem of several, in order.
std::string First(std::initializer_list<std::string> problems) {
    // The checks have all run by the time this loop starts, so none may rely on an earlier one
    // having passed. One message is returned at a time: mending the first fault can bring up the
    // next.
    for (const std::string& problem : problems) {
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

// Wraps to the equivalent angle between -180 and 180 degrees: 7 radians, about 401 degrees, gives
// about 41.
float Degrees(float radians) {
    return glm::degrees(std::remainder(radians, 2.0f * glm::pi<float>()));
}

}  // namespace

// --- RevoluteJoint

std::string RevoluteJoint::Problem() const {
    // Limits and motor values are checked even while switched off, because Tune passes them to
    // Box2D regardless of the switches, and Box2D asserts that lower <= upper.
    return First({Finite(referenceAngle_) ? "" : "has a reference angle that is not finite",
                  LimitProblem(lowerAngle_, upperAngle_),
                  MotorProblem(motorSpeed_, maxMotorTorque_)});
}

void RevoluteJoint::MeasureRestPose(const JointFrame& frame) {
    referenceAngle_ = Degrees(frame.RelativeAngle());
}

// Limits and motor stay at the definition's defaults here; Tune sets them on the new joint.
b2Joint* RevoluteJoint::Make(b2World& world, const JointFrame& frame) {
    b2RevoluteJointDef def;
    Fill(def, frame);
    def.localAnchorA = frame.LocalConnectedAnchor();
    def.localAnchorB = frame.LocalAnchor();
    def.referenceAngle = glm::radians(referenceAngle_);
    return world.CreateJoint(&def);
}

// Box2D has no setter for the reference angle of a living joint, so a change has to remake it.
void RevoluteJoint::AddShape(Key& key) const {
    key.Add(referenceAngle_);
}

void RevoluteJoint::AddTuning(Key& key) const {
    key.Add(useLimits_);
    key.Add(glm::vec2(lowerAngle_, upperAngle_));
    key.Add(useMotor_);
    key.Add(glm::vec2(motorSpeed_, maxMotorTorque_));
}

void RevoluteJoint::Tune(b2Joint& joint) const {
    // The cast holds because the joint passed in is the one this type's Make created; the same
    // goes for the other Tune methods.
    auto& hinge = static_cast<b2RevoluteJoint&>(joint);
    // Limits of -45 and 45 degrees reach Box2D as about -0.785 and 0.785 radians.
    hinge.SetLimits(glm::radians(lowerAngle_), glm::radians(upperAngle_));
    hinge.EnableLimit(useLimits_);
    hinge.SetMotorSpeed(glm::radians(motorSpeed_));
    hinge.SetMaxMotorTorque(maxMotorTorque_);
    hinge.EnableMotor(useMotor_);
}

// Not wrapped, since Box2D lets body angles grow: one and a half turns past the reference angle
// read as 540, not 180.
float RevoluteJoint::jointAngle() const {
    return live() ? glm::degrees(static_cast<const b2RevoluteJoint*>(live())->GetJointAngle())
                  : 0.0f;
}

void RevoluteJoint::SetReferenceAngle(float degrees) {
    referenceAngle_ = degrees;
    Apply();
}
void RevoluteJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    Apply();
}
// Both limits are stored before Apply. Set one at a time, a move from 0..10 to 20..30 could pass
// through 20..10, which Problem rejects, and the joint would be unmade in between.
void RevoluteJoint::SetLimits(float lowerDegrees, float upperDegrees) {
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    Apply();
}
void RevoluteJoint::SetUseMotor(bool use) {
    useMotor_ = use;
    Apply();
}
void RevoluteJoint::SetMotorSpeed(float degreesPerSecond) {
    motorSpeed_ = degreesPerSecond;
    Apply();
}
void RevoluteJoint::SetMaxMotorTorque(float newtonMetres) {
    maxMotorTorque_ = newtonMetres;
    Apply();
}

// --- DistanceJoint

DistanceJoint::DistanceJoint() {
    // Its two ends are apart: the connected anchor is given, and the length measured.
    SetAutoConfigure(false);
}

std::string DistanceJoint::Problem() const {
    return First({Finite(length_) && length_ > 0.0f ? "" : "has a length that is not positive",
                  SpringProblem(frequency_, dampingRatio_)});
}

// Measured between world points, so object scale is already included: anchors at (0, 0) and (3, 4)
// give 5. Two anchors on one point give 0, which Problem rejects.
void DistanceJoint::MeasureRestPose(const JointFrame& frame) {
    length_ = glm::distance(frame.anchor, frame.connectedAnchor);
}

b2Joint* DistanceJoint::Make(b2World& world, const JointFrame& frame) {
    b2DistanceJointDef def;
    Fill(def, frame);
    def.localAnchorA = frame.LocalConnectedAnchor();
    def.localAnchorB = frame.LocalAnchor();
    return world.CreateJoint(&def);
}

// There is no AddShape beside this: length, rope and spring can all be changed on a living joint,
// so none of them remakes it.
void DistanceJoint::AddTuning(Key& key) const {
    key.Add(length_);
    key.Add(rope_);
    key.Add(glm::vec2(frequency_, dampingRatio_));
}

void DistanceJoint::Tune(b2Joint& joint) const {
    auto& distance = static_cast<b2DistanceJoint&>(joint);
    // Being a rope wins over a frequency, which is then kept in its field but has no effect.
    const bool spring = !rope_ && frequency_ > 0.0f;
    float stiffness = 0.0f;
    float damping = 0.0f;
    if (spring) {
        b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, joint.GetBodyA(),
                          joint.GetBodyB());
    }
    distance.SetLength(length_);
    // Box2D's maximum never goes below its minimum: the minimum is set first.
    distance.SetMinLength(rope_ || spring ? 0.0f : length_);
    distance.SetMaxLength(spring ? b2_maxFloat : length_);
    // Written even when zero, so that a joint that was a spring loses its old stiffness and
    // damping when it becomes a rope.
    distance.SetStiffness(stiffness);
    distance.SetDamping(damping);
}

float DistanceJoint::currentLength() const {
    return live() ? static_cast<const b2DistanceJoint*>(live())->GetCurrentLength() : 0.0f;
}

void DistanceJoint::SetLength(float metres) {
    length_ = metres;
    Apply();
}
void DistanceJoint::SetRope(bool rope) {
    rope_ = rope;
    Apply();
}
void DistanceJoint::SetFrequency(float hertz) {
    frequency_ = hertz;
    Apply();
}
void DistanceJoint::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    Apply();
}

// --- WeldJoint

std::string WeldJoint::Problem() const {
    return First({Finite(referenceAngle_) ? "" : "has a reference angle that is not finite",
                  SpringProblem(frequency_, dampingRatio_)});
}

// The base places the connected anchor on the anchor, so with this angle the whole relative pose
// is recorded.
void WeldJoint::MeasureRestPose(const JointFrame& frame) {
    referenceAngle_ = Degrees(frame.RelativeAngle());
}

b2Joint* WeldJoint::Make(b2World& world, const JointFrame& frame) {
    b2WeldJointDef def;
    Fill(def, frame);
    def.localAnchorA = frame.LocalConnectedAnchor();
    def.localAnchorB = frame.LocalAnchor();
    def.referenceAngle = glm::radians(referenceAngle_);
    return world.CreateJoint(&def);
}

void WeldJoint::AddShape(Key& key) const {
    key.Add(referenceAngle_);
}

void WeldJoint::AddTuning(Key& key) const {
    key.Add(glm::vec2(frequency_, dampingRatio_));
}

void WeldJoint::Tune(b2Joint& joint) const {
    auto& weld = static_cast<b2WeldJoint&>(joint);
    float stiffness = 0.0f;
    float damping = 0.0f;
    // Works from the bodies' rotational inertia rather than their mass, since this spring acts on
    // the turn. At frequency 0 both values stay zero, which Box2D takes as a rigid weld.
    if (frequency_ > 0.0f) {
        b2AngularStiffness(stiffness, damping, frequency_, dampingRatio_, joint.GetBodyA(),
                           joint.GetBodyB());
    }
    weld.SetStiffness(stiffness);
    weld.SetDamping(damping);
}

// Remakes a living joint, as the angle is part of its shape; the two spring setters below only
// retune it.
void WeldJoint::SetReferenceAngle(float degrees) {
    referenceAngle_ = degrees;
    Apply();
}
void WeldJoint::SetFrequency(float hertz) {
    frequency_ = hertz;
    Apply();
}
void WeldJoint::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    Apply();
}

// --- WheelJoint

std::string WheelJoint::Problem() const {
    // Looks at the field as written; Make checks the direction again after the connected object's
    // transform. A tiny axis such as (0, 1e-30) is rejected too, because its square underflows to
    // zero.
    const bool axisFine = Finite(axis_.x) && Finite(axis_.y) && glm::dot(axis_, axis_) > 0.0f;
    return First({axisFine ? "" : "has an axis that is zero or not finite",
                  LimitProblem(lowerTranslation_, upperTranslation_),
                  MotorProblem(motorSpeed_, maxMotorTorque_),
                  SpringProblem(frequency_, dampingRatio_)});
}

b2Joint* WheelJoint::Make(b2World& world, const JointFrame& frame) {
    const b2Vec2 axis = frame.ConnectedDirection(axis_);
    // An object scaled to zero along the axis leaves no direction to slide in. The comparison is
    // negated so that a NaN length is caught as well, and IsValid catches infinite components.
    if (!(axis.Length() > b2_epsilon) || !axis.IsValid()) {
        Report("has an axis the connected object flattens to nothing");
        return nullptr;
    }
    b2WheelJointDef def;
    Fill(def, frame);
    def.localAnchorA = frame.LocalConnectedAnchor();
    def.localAnchorB = frame.LocalAnchor();
    // Box2D uses the axis as given, so it must have length 1 for translations to be in metres. An
    // axis of (0, 3) becomes (0, 1): its length carries no meaning.
    def.localAxisA = (1.0f / axis.Length()) * axis;
    return world.CreateJoint(&def);
}

// Hashes the axis as written, so going from (0, 1) to (0, 2) remakes the joint although the
// direction is the same.
void WheelJoint::AddShape(Key& key) const {
    key.Add(axis_);
}

void WheelJoint::AddTuning(Key& key) const {
    key.Add(useLimits_);
    key.Add(glm::vec2(lowerTranslation_, upperTranslation_));
    key.Add(useMotor_);
    key.Add(glm::vec2(motorSpeed_, maxMotorTorque_));
    key.Add(glm::vec2(frequency_, dampingRatio_));
}

void WheelJoint::Tune(b2Joint& joint) const {
    auto& wheel = static_cast<b2WheelJoint&>(joint);
    float stiffness = 0.0f;
    float damping = 0.0f;
    if (frequency_ > 0.0f) {
        // Converts the frequency using the bodies' masses. For a 2 kg wheel on a static body, 1 Hz
        // and a ratio of 0.5 give a stiffness of about 79 N/m and a damping of about 12.6 N·s/m.
        b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, joint.GetBodyA(),
                          joint.GetBodyB());
    }
    // Translations are metres and pass unchanged, unlike the motor speed below, where 360 degrees
    // per second becomes about 6.28 radians per second.
    wheel.SetLimits(lowerTranslation_, upperTranslation_);
    wheel.EnableLimit(useLimits_);
    wheel.SetMotorSpeed(glm::radians(motorSpeed_));
    wheel.SetMaxMotorTorque(maxMotorTorque_);
    wheel.EnableMotor(useMotor_);
    wheel.SetStiffness(stiffness);
    wheel.SetDamping(damping);
}

void WheelJoint::SetAxis(glm::vec2 axis) {
    axis_ = axis;
    Apply();
}
void WheelJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    Apply();
}
// Stored as a pair before Apply, for the same reason as the hinge's limits.
void WheelJoint::SetLimits(float lower, float upper) {
    lowerTranslation_ = lower;
    upperTranslation_ = upper;
    Apply();
}
void WheelJoint::SetUseMotor(bool use) {
    useMotor_ = use;
    Apply();
}
void WheelJoint::SetMotorSpeed(float degreesPerSecond) {
    motorSpeed_ = degreesPerSecond;
    Apply();
}
void WheelJoint::SetMaxMotorTorque(float newtonMetres) {
    maxMotorTorque_ = newtonMetres;
    Apply();
}
void WheelJoint::SetFrequency(float hertz) {
    frequency_ = hertz;
    Apply();
}
// Tune works out stiffness and damping together from both spring fields, so changing either one
// refreshes the two.
void WheelJoint::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    Apply();
}

}  // namespace engine
