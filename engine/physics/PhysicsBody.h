#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/BodyPose.h"
#include "engine/resources/EnumNames.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;
class SceneObject;
void RegisterPhysicsComponents();

enum class BodyType { Dynamic, Kinematic, Static };

// A Box2D body for its object and the colliders below it (Collider). Before each step an
// object moved by code pushes its pose to the body; after it, a moving body writes x, y and
// the turn about z back to the transform (z, tilt and scale stay). Units are metres,
// kilograms and seconds; angles in degrees.
//
// `mass` is explicit: the shapes give the centre of mass and the inertia, scaled to the mass
// asked for, whatever their size. Static and kinematic bodies have no mass in Box2D.
//
// Setters take effect at once (the world is never stepping while game code runs). Fields
// written as data are picked up before the next step. Changing the body type breaks the
// body's contacts, so whatever touches it reports OnContactEnter again on the next step.
// Disabling the component takes its body out of the world; its colliders move to the next
// body up, or to the world's static body.
class PhysicsBody : public Behaviour {
public:
    ~PhysicsBody() override;

    BodyType bodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);
    float mass() const { return mass_; }
    // Not positive or not finite: logged, and the body weighs 1.
    void SetMass(float kilograms);
    // Box2D's linear and angular damping.
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Continuous collision against dynamic bodies too, so a fast body cannot pass through a
    // thin moving one (the line). Costs several times more per body: not for rain drops.
    bool isBullet() const { return isBullet_; }
    void SetBullet(bool bullet);
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);

    // Metres per second, read from Box2D (as of now, impulses included).
    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Newtons at the centre of mass, for the next step only. Wakes the body.
    void AddForce(glm::vec2 force);
    // Newton-seconds at the centre of mass: changes the velocity at once. Wakes the body.
    void AddImpulse(glm::vec2 impulse);

    bool IsAwake() const;
    // Whether colliders can hang on it now: active, enabled and not leaving the world.
    bool Accepts() const;
    // The colliders hanging on this body.
    std::span<Collider* const> colliders() const { return colliders_; }
    // For inspection (tests, debug drawing); null while not in the world. Changing it behind
    // the component's back desynchronises the two.
    const b2Body* box2dBody() const { return box2dBody_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider;
    friend class Joint;
    friend class PhysicsWorld;
    friend void RegisterPhysicsComponents();

    // The fields as last handed to Box2D.
    struct Settings {
        BodyType bodyType;
        float mass;
        float linearDrag;
        float angularDrag;
        float gravityScale;
        bool isBullet;
        bool fixedRotation;
        bool operator==(const Settings&) const = default;
    };

    // The object's local pose when the body last synced: unchanged, a root has not moved.
    struct LocalStamp {
        const SceneObject* parent = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        bool operator==(const LocalStamp&) const = default;
    };

    Settings CurrentSettings() const;
    LocalStamp Stamp() const;
    // Creates the Box2D body on first need (a collider may attach before OnEnable ran).
    b2Body* EnsureBody();
    void DestroyBody();
    void ApplySettings();
    void ChangeType(BodyType type);
    // Box2D's mass over all fixtures, scaled to `mass`; call after fixtures change.
    void ApplyMass();
    void SyncBeforeStep();
    void SyncAfterStep();
    float EffectiveMass() const;

    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool isBullet_ = false;
    bool fixedRotation_ = false;
    // Kept equal to Box2D's after each step; a different value written as data is pushed.
    glm::vec2 velocity_{0.0f};
    float angularVelocity_ = 0.0f;

    std::shared_ptr<PhysicsWorld> physics_;
    b2Body* box2dBody_ = nullptr;
    std::vector<Collider*> colliders_;
    Settings applied_{};
    glm::vec2 pushedVelocity_{0.0f};
    float pushedAngularVelocity_ = 0.0f;
    BodyPose synced_;
    LocalStamp stamp_;
    bool leaving_ = false;
    bool massWarned_ = false;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::BodyType> {
    static constexpr std::array<std::string_view, 3> names{"Dynamic", "Kinematic", "Static"};
};
