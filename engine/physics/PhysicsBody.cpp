/*
 * Keeps a component's settings, velocity and pose in step with one Box2D body. EnsureBody builds
 * the body from the fields; after that setters push changes at once, SyncBeforeStep picks up
 * fields and transforms changed without a setter, and SyncAfterStep copies the simulated result
 * back. Copies of what was last exchanged are compared with the live values, so that unchanged
 * data does not overwrite what Box2D has computed. The PhysicsWorld is held from EnsureBody until
 * the component is disabled or destroyed, because it owns the body.
 */
#include "engine/physics/PhysicsBody.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BodyMass.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Dynamic leaves the switch and shares the final return with values outside the enum, so a bad
// value still yields a valid type.
b2BodyType ToBox2D(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Box2D asserts on NaN in a body definition and on negative damping.
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
float Damping(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}
// One bad component zeroes both: (NaN, 3) becomes (0, 0), not (0, 3).
b2Vec2 FiniteVector(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) ? b2Vec2(v.x, v.y) : b2Vec2(0.0f, 0.0f);
}

}  // namespace

// The body goes first, while physics_ still keeps its b2World alive. After OnDisable both pointers
// are null and nothing is left to do here.
PhysicsBody::~PhysicsBody() {
    DestroyBody();
    if (physics_) {
        physics_->Remove(*this);
    }
}

PhysicsBody::Settings PhysicsBody::CurrentSettings() const {
    return {bodyType_, mass_, linearDrag_, angularDrag_, gravityScale_, isBullet_, fixedRotation_};
}

// The parent is part of the stamp, so moving the object to another parent counts as a change even
// when its local pose stays equal.
PhysicsBody::LocalStamp PhysicsBody::Stamp() const {
    const Transform& t = transform();
    return {sceneObject().parent(), t.localPosition, t.localRotation, t.localScale};
}

bool PhysicsBody::Accepts() const {
    return !leaving_ && isActiveAndEnabled() && World::HasCurrent();
}

// mass_ itself is left as written, so mass() returns the rejected value while the body weighs 1.
float PhysicsBody::EffectiveMass() const {
    if (std::isfinite(mass_) && mass_ > 0.0f) {
        return mass_;
    }
    return 1.0f;
}

// Can be called repeatedly: an existing body is returned as it is. Null means the component cannot
// join now, and callers must check for it.
b2Body* PhysicsBody::EnsureBody() {
    if (box2dBody_) {
        return box2dBody_;
    }
    if (!Accepts()) {
        return nullptr;
    }
    if (!physics_) {
        physics_ = PhysicsWorld::Of(World::Current());
        physics_->Add(*this);
    }
    // Box2D cannot create bodies during its step. The component is already a member of the world's
    // list here, which is harmless to the sync passes because they skip a member without a body.
    if (physics_->IsLocked()) {
        Log::Error("PhysicsBody on '{}' cannot join the world while it steps", name());
        return nullptr;
    }
    // The pose the body is created with becomes the baseline, so the next sync does not take it
    // for a move.
    synced_ = ReadPose(transform());
    stamp_ = Stamp();
    b2BodyDef def;
    def.type = ToBox2D(bodyType_);
    def.position.Set(synced_.position.x, synced_.position.y);
    def.angle = synced_.angle;
    def.linearVelocity = FiniteVector(velocity_);
    def.angularVelocity = glm::radians(Finite(angularVelocity_, 0.0f));
    def.linearDamping = Damping(linearDrag_);
    def.angularDamping = Damping(angularDrag_);
    def.gravityScale = Finite(gravityScale_, 1.0f);
    def.bullet = isBullet_;
    def.fixedRotation = fixedRotation_;
    // Leads from the Box2D body back to this component, which must therefore stay at this address
    // while the body exists.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    box2dBody_ = physics_->box2d().CreateBody(&def);
    applied_ = CurrentSettings();
    pushedVelocity_ = velocity_;
    pushedAngularVelocity_ = angularVelocity_;
    ApplyMass();
    return box2dBody_;
}

void PhysicsBody::DestroyBody() {
    if (!box2dBody_) {
        return;
    }
    // Box2D frees the fixtures together with the body, so the colliders are told before that
    // happens. Joints on the body are told by the world's destruction listener during DestroyBody.
    for (Collider* collider : colliders_) {
        collider->Orphan();
    }
    colliders_.clear();
    physics_->box2d().DestroyBody(box2dBody_);
    box2dBody_ = nullptr;
}

void PhysicsBody::OnEnable() {
    if (!EnsureBody()) {
        return;
    }
    // Colliders below that hang on the static body, or on a body farther up, come here now.
    std::vector<Ref<Collider>> below;
    // Matches are gathered first and attached after the walk, so attaching cannot disturb the tree
    // being iterated. Colliders that already joined this body, because they were enabled before
    // it, are skipped.
    sceneObject().ForEachInTree([&](SceneObject& object) {
        for (const auto& component : object.components()) {
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (collider && collider->IsInWorld() && collider->body_ != this) {
                below.emplace_back(collider);
            }
        }
    });
    for (const auto& collider : below) {
        if (collider) {
            collider->Attach();
        }
    }
}

void PhysicsBody::OnDisable() {
    if (box2dBody_) {
        // Makes Accepts() false, so colliders looking for a new body during the loop below cannot
        // choose this one again.
        leaving_ = true;
        // A dying object takes everything below it along; otherwise the colliders move on.
        if (!sceneObject().IsDestroying()) {
            // A copy, since moving a collider to another body may change colliders_ during the
            // loop.
            const std::vector<Collider*> attached = colliders_;
            for (Collider* collider : attached) {
                collider->Attach();
            }
        }
        DestroyBody();
        leaving_ = false;
    }
    if (physics_) {
        // Comes after DestroyBody, which needs physics_. Dropping the pointer may destroy the
        // whole PhysicsWorld if this was its last holder.
        physics_->Remove(*this);
        physics_.reset();
    }
}

void PhysicsBody::ApplySettings() {
    // Returning leaves applied_ at the old values, so the difference is still seen and pushed by
    // the next SyncBeforeStep.
    if (!box2dBody_ || physics_->IsLocked()) {
        return;
    }
    const Settings now = CurrentSettings();
    if (now == applied_) {
        return;
    }
    if (now.bodyType != applied_.bodyType) {
        ChangeType(now.bodyType);
    }
    box2dBody_->SetLinearDamping(Damping(now.linearDrag));
    box2dBody_->SetAngularDamping(Damping(now.angularDrag));
    box2dBody_->SetGravityScale(Finite(now.gravityScale, 1.0f));
    box2dBody_->SetBullet(now.isBullet);
    // Box2D also zeroes the angular velocity when this flag changes, so it is touched on a real
    // difference alone.
    if (now.fixedRotation != box2dBody_->IsFixedRotation()) {
        box2dBody_->SetFixedRotation(now.fixedRotation);
    }
    applied_ = now;
    // A new type or fixed rotation makes Box2D recompute the mass from densities, all 0.
    ApplyMass();
}

void PhysicsBody::ChangeType(BodyType type) {
    // Box2D drops the body's contacts and makes new ones on the next step, but looks only at
    // those of awake bodies. It wakes both sides of a solid contact it drops, not of a
    // trigger's: those are woken here.
    std::vector<b2Body*> touching;
    // The neighbours must be collected before SetType, which destroys the contacts this list runs
    // through.
    for (b2ContactEdge* edge = box2dBody_->GetContactList(); edge; edge = edge->next) {
        if (edge->contact->IsTouching()) {
            touching.push_back(edge->other);
        }
    }
    box2dBody_->SetType(ToBox2D(type));
    for (b2Body* other : touching) {
        other->SetAwake(true);
    }
}

void PhysicsBody::ApplyMass() {
    if (!box2dBody_ || physics_->IsLocked() || box2dBody_->GetType() != b2_dynamicBody) {
        return;
    }
    // Warns once per SetMass call, not on every step. Static and kinematic bodies have returned
    // above, so a bad mass on them is reported only once they turn dynamic.
    if (!massWarned_ && EffectiveMass() != mass_) {
        massWarned_ = true;
        Log::Warning("PhysicsBody on '{}' has a mass that is not positive; it weighs 1", name());
    }
    const b2MassData data = ScaledMassData(*box2dBody_, EffectiveMass());
    box2dBody_->SetMassData(&data);
}

void PhysicsBody::SyncBeforeStep() {
    if (!box2dBody_) {
        return;
    }
    // Settings go before velocities, as Box2D ignores a velocity set on a static body. One turned
    // dynamic along with a new velocity would otherwise lose it.
    ApplySettings();
    // Compared with the last pushed value, not with Box2D's. If both are (2, 0) and an impulse has
    // raised the body to (5, 0), nothing is pushed and the impulse survives.
    if (velocity_ != pushedVelocity_) {
        box2dBody_->SetLinearVelocity(FiniteVector(velocity_));
        pushedVelocity_ = velocity_;
    }
    if (angularVelocity_ != pushedAngularVelocity_) {
        box2dBody_->SetAngularVelocity(glm::radians(Finite(angularVelocity_, 0.0f)));
        pushedAngularVelocity_ = angularVelocity_;
    }
    // Below a parent the world pose can change without this object's own pose changing.
    if (stamp_ == Stamp() && !sceneObject().parent()) {
        return;
    }
    const BodyPose now = ReadPose(transform());
    // A child reaches this point on every sync; without the test it would be woken each time and
    // could never stay asleep.
    if (!now.SamePlace(synced_)) {
        box2dBody_->SetTransform({now.position.x, now.position.y}, now.angle);
        // SetTransform does not wake a body, so a sleeping one moved into the air would hang
        // there.
        box2dBody_->SetAwake(true);
    }
    synced_ = now;
    stamp_ = Stamp();
}

// Expects a body: WritePosesBack passes awake, non-static ones, parents before children. The stamp
// is taken after the pose is written, or the next sync would mistake this write for a move by game
// code.
void PhysicsBody::SyncAfterStep() {
    const b2Vec2 position = box2dBody_->GetPosition();
    synced_ = WritePose(transform(), synced_, {position.x, position.y}, box2dBody_->GetAngle());
    stamp_ = Stamp();
    const b2Vec2 v = box2dBody_->GetLinearVelocity();
    velocity_ = pushedVelocity_ = {v.x, v.y};
    angularVelocity_ = pushedAngularVelocity_ = glm::degrees(box2dBody_->GetAngularVelocity());
}

void PhysicsBody::SetBodyType(BodyType type) {
    bodyType_ = type;
    ApplySettings();
}
void PhysicsBody::SetMass(float kilograms) {
    mass_ = kilograms;
    // Lets a new bad value be reported again.
    massWarned_ = false;
    ApplySettings();
}
void PhysicsBody::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    ApplySettings();
}
void PhysicsBody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    ApplySettings();
}
void PhysicsBody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    ApplySettings();
}
void PhysicsBody::SetBullet(bool bullet) {
    isBullet_ = bullet;
    ApplySettings();
}
void PhysicsBody::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    ApplySettings();
}

glm::vec2 PhysicsBody::velocity() const {
    if (!box2dBody_) {
        return velocity_;
    }
    // velocity_ can lag behind, since a sleeping body skips SyncAfterStep and an impulse changes
    // Box2D alone.
    const b2Vec2 v = box2dBody_->GetLinearVelocity();
    return {v.x, v.y};
}

// Without a body the value waits in velocity_ until EnsureBody uses it. With one, the pushed copy
// is updated too, so the next sync does not send it again and undo a later impulse.
void PhysicsBody::SetVelocity(glm::vec2 velocity) {
    velocity_ = velocity;
    if (box2dBody_) {
        box2dBody_->SetLinearVelocity(FiniteVector(velocity));
        pushedVelocity_ = velocity;
    }
}

float PhysicsBody::angularVelocity() const {
    return box2dBody_ ? glm::degrees(box2dBody_->GetAngularVelocity()) : angularVelocity_;
}

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (box2dBody_) {
        box2dBody_->SetAngularVelocity(glm::radians(Finite(degreesPerSecond, 0.0f)));
        pushedAngularVelocity_ = degreesPerSecond;
    }
}

// A force without a body is dropped, not stored. Calls before the same step add up: two of 10 N
// act as 20 N.
void PhysicsBody::AddForce(glm::vec2 force) {
    if (box2dBody_) {
        box2dBody_->ApplyForceToCenter(FiniteVector(force), true);
    }
}

void PhysicsBody::AddImpulse(glm::vec2 impulse) {
    if (box2dBody_) {
        box2dBody_->ApplyLinearImpulseToCenter(FiniteVector(impulse), true);
    }
}

bool PhysicsBody::IsAwake() const {
    return box2dBody_ && box2dBody_->IsAwake();
}

}  // namespace engine
