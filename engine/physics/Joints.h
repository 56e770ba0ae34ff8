#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/physics/Joint.h"

namespace engine {

// The joint types a level is built from; what they share is in Joint.h. Angles are degrees,
// counter-clockwise; a joint's angle and motor turn the own body relative to the connected one.
// A spring is given as a frequency (Hz; 0 is rigid) and a damping ratio (0 none, 1 critical),
// so it behaves the same whatever the bodies weigh.

// A hinge: the two anchors stay on one point; the bodies turn freely about it, within limits,
// or driven by a motor. A ball on a hinge with its anchor 2 m away swings on a 2 m arm.
class RevoluteJoint final : public Joint {
public:
    // The own body's turn minus the connected body's at rest; the joint's angle and its limits
    // count from there. Measured with autoConfigure.
    float referenceAngle() const { return referenceAngle_; }
    void SetReferenceAngle(float degrees);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    // lower <= upper, or the joint goes unmade until they are.
    void SetLimits(float lowerDegrees, float upperDegrees);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    float motorSpeed() const { return motorSpeed_; }
    void SetMotorSpeed(float degreesPerSecond);
    // N·m, not negative; the motor pushes no harder to reach its speed.
    float maxMotorTorque() const { return maxMotorTorque_; }
    void SetMaxMotorTorque(float newtonMetres);
    // Degrees from the reference angle, now; 0 while unmade.
    float jointAngle() const;

private:
    friend void RegisterJointComponents();
    std::string Problem() const override;
    void MeasureRestPose(const JointFrame& frame) override;
    b2Joint* Make(b2World& world, const JointFrame& frame) override;
    void AddShape(Key& key) const override;
    void AddTuning(Key& key) const override;
    void Tune(b2Joint& joint) const override;

    float referenceAngle_ = 0.0f;
    bool useLimits_ = false;
    float lowerAngle_ = 0.0f;
    float upperAngle_ = 0.0f;
    bool useMotor_ = false;
    float motorSpeed_ = 0.0f;
    float maxMotorTorque_ = 0.0f;
};

// A rod, a rope or a spring between the two anchors. A rod keeps them `length` apart; a rope
// lets them come closer but never farther; a spring (frequency > 0, not a rope) pulls them
// back to `length`. Its two ends are apart, so both anchors are given and autoConfigure is off
// by default; turned on, it measures the length between the anchors as placed.
class DistanceJoint final : public Joint {
public:
    DistanceJoint();

    // Metres, positive; Box2D keeps at least its linear slop (5 mm).
    float length() const { return length_; }
    void SetLength(float metres);
    bool rope() const { return rope_; }
    void SetRope(bool rope);
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);
    // Metres between the anchors now; 0 while unmade.
    float currentLength() const;

private:
    friend void RegisterJointComponents();
    std::string Problem() const override;
    void MeasureRestPose(const JointFrame& frame) override;
    bool PlacesConnectedAnchor() const override { return false; }
    b2Joint* Make(b2World& world, const JointFrame& frame) override;
    void AddTuning(Key& key) const override;
    void Tune(b2Joint& joint) const override;

    float length_ = 1.0f;
    bool rope_ = false;
    float frequency_ = 0.0f;
    float dampingRatio_ = 0.0f;
};

// Holds the two bodies together as one, at the relative pose they rest in; with a frequency
// the turn between them gives like a spring.
class WeldJoint final : public Joint {
public:
    // The own body's turn minus the connected body's; measured with autoConfigure.
    float referenceAngle() const { return referenceAngle_; }
    void SetReferenceAngle(float degrees);
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

private:
    friend void RegisterJointComponents();
    std::string Problem() const override;
    void MeasureRestPose(const JointFrame& frame) override;
    b2Joint* Make(b2World& world, const JointFrame& frame) override;
    void AddShape(Key& key) const override;
    void AddTuning(Key& key) const override;
    void Tune(b2Joint& joint) const override;

    float referenceAngle_ = 0.0f;
    float frequency_ = 0.0f;
    float dampingRatio_ = 0.0f;
};

// A car's wheel: it lives on the wheel, connected to the car. The wheel turns freely (or by
// its motor) about its anchor, and the anchor slides along `axis` on a suspension spring.
class WheelJoint final : public Joint {
public:
    // The direction the suspension slides along, in the connected body's object's local space
    // (world space without one); (0, 1) is the car's up. Not zero.
    glm::vec2 axis() const { return axis_; }
    void SetAxis(glm::vec2 axis);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    // Metres along the axis from where the wheel rests; lower <= upper.
    float lowerTranslation() const { return lowerTranslation_; }
    float upperTranslation() const { return upperTranslation_; }
    void SetLimits(float lower, float upper);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    // The wheel's spin relative to the car; positive is counter-clockwise, which drives a car
    // on flat ground to the left.
    float motorSpeed() const { return motorSpeed_; }
    void SetMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxMotorTorque_; }
    void SetMaxMotorTorque(float newtonMetres);
    // The suspension spring; 4 Hz and 0.7 by default, as a car's is.
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

private:
    friend void RegisterJointComponents();
    std::string Problem() const override;
    b2Joint* Make(b2World& world, const JointFrame& frame) override;
    void AddShape(Key& key) const override;
    void AddTuning(Key& key) const override;
    void Tune(b2Joint& joint) const override;

    glm::vec2 axis_{0.0f, 1.0f};
    bool useLimits_ = false;
    float lowerTranslation_ = 0.0f;
    float upperTranslation_ = 0.0f;
    bool useMotor_ = false;
    float motorSpeed_ = 0.0f;
    float maxMotorTorque_ = 0.0f;
    float frequency_ = 4.0f;
    float dampingRatio_ = 0.7f;
};

}  // namespace engine
