/*
 * Rebuilds a Box2D world body by body from definitions, so that it can be stepped without
 * disturbing the source. Each body is created first, then given its fixtures, then its mass.
 */
#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <memory>

namespace bench_support {

// A copy of every body and fixture of `from`, with the same state, in a world of its own.
inline std::unique_ptr<b2World> CopyWorld(const b2World& from) {
    auto copy = std::make_unique<b2World>(from.GetGravity());
    for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.bullet = b->IsBullet();
        def.fixedRotation = b->IsFixedRotation();
        def.awake = b->IsAwake();
        b2Body* made = copy->CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fixture;
            // CreateFixture clones the shape, so the two worlds share no geometry.
            fixture.shape = f->GetShape();
            fixture.friction = f->GetFriction();
            fixture.restitution = f->GetRestitution();
            fixture.isSensor = f->IsSensor();
            made->CreateFixture(&fixture);
        }
        // Density is left at its default of zero above, so the fixtures add no mass. Mass, centre
        // and inertia come from the source body instead, which preserves a mass set directly, such
        // as 35.
        b2MassData mass;
        b->GetMassData(&mass);
        made->SetMassData(&mass);
    }
    return copy;
}

}  // namespace bench_support
