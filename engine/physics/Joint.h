#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsBody.h"

class b2Body;
class b2Joint;
class b2World;
struct b2JointDef;
struct b2Vec2;

namespace engine {

class PhysicsWorld;
class Transform;
void RegisterJointComponents();

// Where a joint is being made: the two Box2D bodies and the two anchors in world space. Box2D's
// body A is the connected body (or the world's static body), B the joint's own body.
struct JointFrame {
    b2Body* connected = nullptr;
    b2Body* own = nullptr;
    glm::vec2 connectedAnchor{0.0f};
    glm::vec2 anchor{0.0f};
    // The connected body's object; null for the world's static body.
    const Transform* connectedTransform = nullptr;

    // The anchors in their Box2D bodies' frames, as joint definitions take them.
    b2Vec2 LocalConnectedAnchor() const;
    b2Vec2 LocalAnchor() const;
    // Radians: the own body's turn minus the connected body's, now.
    float RelativeAngle() const;
    // A direction in the connected body's object's local space (world space without one), in
    // the connected Box2D body's frame; not normalised.
    b2Vec2 ConnectedDirection(glm::vec2 local) const;
};

// A Box2D joint between the body this component acts on and a connected body. The own body is
// the first PhysicsBody on the component's object or up its hierarchy; `connectedBody` is
// another PhysicsBody, or null for the world's static body (a fixed point in the world).
//
// `anchor` is a point in the component's object's local space (so it follows mirroring and
// scale); `connectedAnchor` a point in the connected body's object's local space, or in world
// space without a connected body. With `autoConfigure` (on by default) the pose the bodies are in
// when the joint is first made is its rest pose: the connected anchor is put where the anchor
// is, and each joint type measures what else it keeps (a reference angle, a length); the values
// are written into their fields and the flag clears, so making the joint again later (after
// disabling, or a body coming back) keeps that rest pose.
//
// Lifecycle. The Box2D joint is made at the physics sync point before a step (or at
// Physics2D::SyncTransforms), once both bodies are in the world, so creation order within a
// template does not matter. It goes at once when the component is disabled or destroyed, or its
// object deactivated, and with either body (Box2D takes a body's joints along; the component
// is told and never holds a stale pointer). A body that comes back (re-enabled, reactivated)
// gets the joint again at the next sync point; a connected body that is destroyed never does:
// the joint stays unmade until another connected body is set. Body type changes, mass changes
// and collider rebuilds keep the joint.
//
// Setters take effect at once. Fields written as data are picked up at the next sync point:
// anchors, the connected body, collideConnected and each type's shape of the joint remake it;
// limits, motors and springs are applied to the living joint. Invalid values (not finite, a
// lower limit above the upper, a negative torque) are logged once and leave the joint unmade
// until they change; Box2D never sees them.
class Joint : public Behaviour {
public:
    ~Joint() override;

    PhysicsBody* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(PhysicsBody* body);
    glm::vec2 anchor() const { return anchor_; }
    void SetAnchor(glm::vec2 anchor);
    glm::vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(glm::vec2 anchor);
    bool autoConfigure() const { return autoConfigure_; }
    void SetAutoConfigure(bool automatic);
    // Whether the two connected bodies still collide with each other.
    bool collideConnected() const { return collideConnected_; }
    void SetCollideConnected(bool collide);

    // The body it acts on; null when there is none up the hierarchy.
    PhysicsBody* body() const;
    // Whether the Box2D joint exists now.
    bool IsConnected() const { return joint_ != nullptr; }
    // For inspection (tests, debug drawing); null while unmade. Changing it behind the
    // component's back desynchronises the two.
    const b2Joint* box2dJoint() const { return joint_; }
    // World points of the two anchors as Box2D holds them; (0, 0) while unmade.
    glm::vec2 worldAnchor() const;
    glm::vec2 connectedWorldAnchor() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A running hash of the values a joint is made or tuned from, to notice changes written as
    // data. Equal bits are equal values, so NaN is noticed once, not every step.
    class Key {
    public:
        void Add(float value);
        void Add(glm::vec2 value);
        void Add(bool value);
        std::uint64_t value() const { return value_; }
        bool operator==(const Key&) const = default;

    private:
        std::uint64_t value_ = 14695981039346656037ull;
    };

    // What is wrong with the type's fields, for the log; empty when Box2D may have them.
    virtual std::string Problem() const { return {}; }
    // With autoConfigure, before the joint is first made: measures the rest pose the type
    // keeps and writes it into its fields.
    virtual void MeasureRestPose(const JointFrame&) {}
    // Whether autoConfigure puts the connected anchor where the anchor is (not for a rope,
    // whose two ends are apart).
    virtual bool PlacesConnectedAnchor() const { return true; }
    // Makes the Box2D joint from the fields that shape it; the tuning follows in Tune. Returns
    // null, after logging through Report, when the frame cannot take it.
    virtual b2Joint* Make(b2World& world, const JointFrame& frame) = 0;
    // The fields that shape the joint: a change remakes it.
    virtual void AddShape(Key&) const {}
    // The fields applied to a living joint: limits, motor, spring.
    virtual void AddTuning(Key&) const {}
    virtual void Tune(b2Joint&) const {}

    // Fills the common part of a Box2D joint definition: the bodies, collideConnected.
    void Fill(b2JointDef& def, const JointFrame& frame) const;
    b2Joint* live() const { return joint_; }
    // For setters: makes, remakes or tunes the joint now, as the next sync point would.
    void Apply();
    // Logs `problem` naming the object, once until the fields change.
    void Report(const std::string& problem);

private:
    friend class PhysicsWorld;
    friend void RegisterJointComponents();

    // At the sync point: brings the Box2D joint in line with the bodies and fields.
    void Sync();
    // Box2D destroyed the joint with one of its bodies.
    void Forget() { joint_ = nullptr; }
    void Drop();
    bool Build(b2Body& connected, b2Body& own);
    b2Body* ConnectedBox2dBody() const;
    JointFrame Frame(b2Body& connected, b2Body& own) const;
    bool PlaceConnectedAnchor(glm::vec2 worldAnchor);
    Key ShapeKey() const;
    Key TuningKey() const;

    Ref<PhysicsBody> connectedBody_;
    glm::vec2 anchor_{0.0f};
    glm::vec2 connectedAnchor_{0.0f};
    bool autoConfigure_ = true;
    bool collideConnected_ = false;

    std::shared_ptr<PhysicsWorld> physics_;
    b2Joint* joint_ = nullptr;
    Key builtShape_;
    Key builtTuning_;
    std::uint64_t reported_ = 0;
    bool hasReported_ = false;
};

}  // namespace engine
