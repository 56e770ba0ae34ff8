#pragma once

#include <box2d/b2_world.h>

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/OrderedSet.h"
#include "engine/physics/ContactDispatch.h"

namespace engine {

class Collider;
class Joint;
class PhysicsBody;
class World;

// The Box2D world of one engine World: gravity (0, -9.81), 1 unit = 1 m. It is made when the
// first body or collider of that World is enabled and goes with the last one, so it never
// outlives the World. The components hold it; everyone else reaches it through Find.
class PhysicsWorld {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr glm::vec2 kDefaultGravity{0.0f, -9.81f};

    // The physics of `world`, made on first use.
    static std::shared_ptr<PhysicsWorld> Of(const World& world);
    // Null while `world` has nothing physical.
    static std::shared_ptr<PhysicsWorld> Find(const World& world);

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& box2d() { return world_; }
    const b2World& box2d() const { return world_; }
    // Colliders without a PhysicsBody hang here.
    b2Body& staticBody() { return *staticBody_; }
    // True only inside Box2D's Step; nothing may change the world then.
    bool IsLocked() const { return world_.IsLocked(); }

    // One physics phase of the tick: changes made outside the setters are pushed, Box2D steps
    // `dt` seconds, moving bodies write their poses back, then the contacts and triggers Box2D
    // reported are dispatched in its order. Nothing happens for dt <= 0 (a paused game).
    void Step(float dt);
    // Pushes transforms moved by code (and fields written as data) to Box2D now, then brings
    // the joints in line (made, tuned or remade), as the next step would; for queries that
    // must see them.
    void SyncTransforms();

    // Members of the passes above, in order of joining; each costs O(1) amortised.
    void Add(PhysicsBody& body);
    void Remove(PhysicsBody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Joint& joint);
    void Remove(Joint& joint);

private:
    // Box2D destroys a body's joints with it; their components are told here, before.
    class JointFarewell final : public b2DestructionListener {
    public:
        void SayGoodbye(b2Joint* joint) override;
        void SayGoodbye(b2Fixture*) override {}
    };

    explicit PhysicsWorld(const World& owner);
    void WritePosesBack();
    void Compact();

    const World* owner_;
    b2World world_;
    b2Body* staticBody_;
    ContactRecorder recorder_;
    // In order of enabling, so every pass is deterministic.
    OrderedSet<PhysicsBody> bodies_;
    OrderedSet<Collider> colliders_;
    OrderedSet<Joint> joints_;
    JointFarewell farewell_;
    // The bodies whose pose is written back, during that pass only.
    std::vector<PhysicsBody*> moved_;
};

}  // namespace engine
