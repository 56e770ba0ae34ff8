#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {

// Keyed by World: an entry outlives its physics only as an expired pointer, so a later World
// at the same address gets a fresh one.
std::unordered_map<const World*, std::weak_ptr<PhysicsWorld>>& Registry() {
    static std::unordered_map<const World*, std::weak_ptr<PhysicsWorld>> registry;
    return registry;
}

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.parent(); o; o = o->parent()) {
        ++depth;
    }
    return depth;
}

}  // namespace

std::shared_ptr<PhysicsWorld> PhysicsWorld::Of(const World& world) {
    if (auto live = Find(world)) {
        return live;
    }
    std::shared_ptr<PhysicsWorld> made(new PhysicsWorld(world));
    Registry()[&world] = made;
    return made;
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::Find(const World& world) {
    auto& registry = Registry();
    const auto it = registry.find(&world);
    return it == registry.end() ? nullptr : it->second.lock();
}

PhysicsWorld::PhysicsWorld(const World& owner)
    : owner_(&owner), world_(b2Vec2(kDefaultGravity.x, kDefaultGravity.y)) {
    b2BodyDef def;
    def.type = b2_staticBody;
    staticBody_ = world_.CreateBody(&def);
    world_.SetContactListener(&recorder_);
    world_.SetDestructionListener(&farewell_);
}

PhysicsWorld::~PhysicsWorld() {
    auto& registry = Registry();
    const auto it = registry.find(owner_);
    if (it != registry.end() && it->second.expired()) {
        registry.erase(it);
    }
}

void PhysicsWorld::Add(PhysicsBody& body) {
    bodies_.Add(&body);
}
void PhysicsWorld::Remove(PhysicsBody& body) {
    bodies_.Remove(&body);
}
void PhysicsWorld::Add(Collider& collider) {
    colliders_.Add(&collider);
}
void PhysicsWorld::Remove(Collider& collider) {
    colliders_.Remove(&collider);
}

void PhysicsWorld::Add(Joint& joint) {
    joints_.Add(&joint);
}
void PhysicsWorld::Remove(Joint& joint) {
    joints_.Remove(&joint);
}

void PhysicsWorld::JointFarewell::SayGoodbye(b2Joint* joint) {
    if (auto* component = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) {
        component->Forget();
    }
}

void PhysicsWorld::Compact() {
    bodies_.Compact();
    colliders_.Compact();
    joints_.Compact();
}

void PhysicsWorld::SyncTransforms() {
    Compact();
    // Bodies first: their poses are the frames their colliders are placed in. A sync may make
    // a body join (a collider attaching): it is walked too.
    for (std::size_t i = 0; i < bodies_.SlotCount(); ++i) {
        if (PhysicsBody* body = bodies_.Slot(i)) {
            body->SyncBeforeStep();
        }
    }
    for (std::size_t i = 0; i < colliders_.SlotCount(); ++i) {
        if (Collider* collider = colliders_.Slot(i)) {
            collider->SyncBeforeStep();
        }
    }
    // Last: a joint is made once both its bodies are in the world, where they now stand.
    for (std::size_t i = 0; i < joints_.SlotCount(); ++i) {
        if (Joint* joint = joints_.Slot(i)) {
            joint->Sync();
        }
    }
}

void PhysicsWorld::Step(float dt) {
    // A paused game still spawns and destroys: the lists are squeezed every tick.
    Compact();
    if (!(dt > 0.0f)) {
        return;
    }
    SyncTransforms();
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    WritePosesBack();
    DispatchContacts(recorder_.Take());
}

void PhysicsWorld::WritePosesBack() {
    moved_.clear();
    bool nested = false;
    for (std::size_t i = 0; i < bodies_.SlotCount(); ++i) {
        PhysicsBody* body = bodies_.Slot(i);
        const b2Body* b = body ? body->box2dBody_ : nullptr;
        if (b && b->GetType() != b2_staticBody && b->IsAwake()) {
            moved_.push_back(body);
            nested = nested || body->sceneObject().parent();
        }
    }
    // A body below another moving body is placed after it, or its parent would carry it off.
    if (nested) {
        std::stable_sort(moved_.begin(), moved_.end(), [](PhysicsBody* a, PhysicsBody* b) {
            return Depth(a->sceneObject()) < Depth(b->sceneObject());
        });
    }
    for (PhysicsBody* body : moved_) {
        body->SyncAfterStep();
    }
    moved_.clear();
}

}  // namespace engine
