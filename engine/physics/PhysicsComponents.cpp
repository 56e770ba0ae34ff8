/*
 * Describes the physics components to the component registry, binding public names to members and
 * to a few callable methods. Fields are bound to the data members themselves, not to setters, so
 * writing one does not reach Box2D by itself; for PhysicsBody, SyncBeforeStep finds the difference
 * before the next step and pushes it.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/Collider.h"
#include "engine/physics/CompositeCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// The members named here are private in PhysicsBody, which declares this function a friend; its
// name and signature must match that declaration.
void RegisterPhysicsComponents() {
    auto& registry = ComponentRegistry::Get();
    registry.Describe<PhysicsBody>("PhysicsBody")
        .Base<Behaviour>()
        .Field("bodyType", &PhysicsBody::bodyType_)
        .Field("mass", &PhysicsBody::mass_)
        .Field("linearDrag", &PhysicsBody::linearDrag_)
        .Field("angularDrag", &PhysicsBody::angularDrag_)
        .Field("gravityScale", &PhysicsBody::gravityScale_)
        .Field("velocity", &PhysicsBody::velocity_)
        .Field("angularVelocity", &PhysicsBody::angularVelocity_)
        .Field("isBullet", &PhysicsBody::isBullet_)
        .Field("fixedRotation", &PhysicsBody::fixedRotation_)
        .Method("AddForce", &PhysicsBody::AddForce)
        .Method("AddImpulse", &PhysicsBody::AddImpulse);
    // Fields common to the shapes are described once here, and the shape types below name Collider
    // as their base. It stays ahead of them so that the base is known first.
    registry.Describe<Collider>("Collider")
        .Base<Behaviour>()
        .Field("isTrigger", &Collider::isTrigger_)
        .Field("friction", &Collider::friction_)
        .Field("bounciness", &Collider::bounciness_)
        .Field("offset", &Collider::offset_);
    registry.Describe<BoxCollider>("BoxCollider")
        .Base<Collider>()
        .Field("size", &BoxCollider::size_)
        .Field("edgeRadius", &BoxCollider::edgeRadius_);
    registry.Describe<CircleCollider>("CircleCollider")
        .Base<Collider>()
        .Field("radius", &CircleCollider::radius_);
    registry.Describe<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("size", &CapsuleCollider::size_)
        .Field("direction", &CapsuleCollider::direction_);
    registry.Describe<PolygonCollider>("PolygonCollider")
        .Base<Collider>()
        .Field("points", &PolygonCollider::points_)
        .Field("paths", &PolygonCollider::paths_)
        .Field("band", &PolygonCollider::band_);
    registry.Describe<EdgeCollider>("EdgeCollider")
        .Base<Collider>()
        .Field("points", &EdgeCollider::points_);
    // Based on Behaviour, not Collider, so it declares its own isTrigger and has no friction,
    // bounciness or offset field.
    registry.Describe<CompositeCollider>("CompositeCollider")
        .Base<Behaviour>()
        .Field("isTrigger", &CompositeCollider::isTrigger_)
        .Method("SetTrigger", &CompositeCollider::SetTrigger);
}

}  // namespace engine
