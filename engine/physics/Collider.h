#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsBody;
class PhysicsWorld;
class ShapeList;
struct Placement;
void RegisterPhysicsComponents();

// Accumulates the fields that shape a collider, so a change written as data (a template, the
// probe) is noticed before the next step.
class ShapeHash {
public:
    void Add(float value);
    void Add(glm::vec2 value);
    void Add(int value);
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

// A shape in the physics world. It hangs on the nearest enabled PhysicsBody up its hierarchy,
// or on the world's one static body when there is none, placed by its object's transform
// relative to that body's object (position, rotation, scale, and mirroring by a 180° turn
// about y). Enabled, it has Box2D fixtures; disabled, or with its object inactive, it has none
// and nothing touches it. Its fixtures have density 0: the body's mass is set once over all of
// them (PhysicsBody).
//
// Setters take effect at once. Fields written as data, and moves of the collider's object (or
// of objects between it and its body), are picked up before the next step. A change of shape
// keeps the fixtures whose Box2D shape came out the same, with their contacts, and rebuilds the
// rest: things touching a rebuilt fixture report OnContactEnter again. A move within the body,
// or a change of material, rebuilds every fixture.
//
// A collider is a Behaviour only to hear OnEnable/OnDisable; it also receives the contact hooks
// of its object like any other behaviour there.
class Collider : public Behaviour {
public:
    ~Collider() override;

    // A trigger is a Box2D sensor: others pass through, and both sides hear OnTriggerEnter
    // instead of OnContactEnter. Changing it rebuilds the fixtures. Box2D reports a touch only
    // where one side is dynamic, and a sensor gets no continuous collision: a fast body can
    // skip a thin trigger between two steps.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Box2D mixes two frictions as the square root of their product, bounciness by the larger.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    // Moves the shape within the object's local space, before the transform applies.
    glm::vec2 offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);

    // The body the fixtures hang on; null on the world's static body, or when not in the world.
    PhysicsBody* attachedBody() const { return body_; }
    bool IsInWorld() const { return box2dBody_ != nullptr; }
    // Fixtures made: one per convex piece, circle or edge. 0 when every shape was degenerate.
    std::size_t shapeCount() const { return fixtures_.size(); }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

    // Whether the world point lies inside one of its shapes (edges contain nothing).
    bool OverlapPoint(glm::vec2 point) const;
    // Rebuilds every fixture now from the fields and transforms. Costs the shape's build (for a
    // PolygonCollider its decomposition) plus one mass update of the body.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Appends the shapes in body space; `toBody` maps the object's local space there, before
    // `offset`, which the override adds. Called with the world unlocked.
    virtual void BuildShapes(const Placement& toBody, ShapeList& shapes) const = 0;
    virtual void HashShapeFields(ShapeHash& hash) const = 0;
    // For setters of shape fields: rebuilds the changed fixtures now when in the world.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    friend void RegisterPhysicsComponents();

    struct LocalPose {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        bool operator==(const LocalPose&) const = default;
    };
    struct Material {
        bool isTrigger = false;
        float friction = 0.0f;
        float bounciness = 0.0f;
        bool operator==(const Material&) const = default;
    };

    // Finds its body again and builds on it.
    void Attach();
    void Detach();
    // The body's Box2D body went away with the fixtures on it; nothing to destroy.
    void Orphan();
    // Builds the shapes and brings the fixtures in line: those of unchanged shapes stay, the
    // others are destroyed and made. O(shapes) beyond the build and Box2D's own work.
    void BuildFixtures();
    void DestroyFixtures();
    // Before each step: rebuilds or re-attaches after changes made outside the setters.
    void SyncBeforeStep();
    std::vector<LocalPose> ChainToBody() const;
    std::uint64_t FieldsHash() const;
    Material CurrentMaterial() const { return {isTrigger_, friction_, bounciness_}; }
    void ApplyMaterial();

    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    glm::vec2 offset_{0.0f};

    std::shared_ptr<PhysicsWorld> physics_;
    PhysicsBody* body_ = nullptr;
    b2Body* box2dBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    // What the fixtures were built from.
    std::vector<LocalPose> builtChain_;
    glm::mat2 builtFrame_{1.0f};
    std::uint64_t builtHash_ = 0;
    Material builtMaterial_;
};

}  // namespace engine
