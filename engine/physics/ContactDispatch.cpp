/*
 * Carries touches from Box2D's callback to the behaviours on both sides, in two phases. During the
 * step ContactRecorder copies what it needs from each new contact into a queue; Take then empties
 * the queue and DispatchContacts calls the hooks. Hooks may destroy or disable the objects
 * involved, so the queue holds Refs and Deliver checks them again before each call.
 */
#include "engine/physics/ContactDispatch.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {

// Reads back the pointer Collider::BuildFixtures stored; it is null for a fixture that carries
// none.
Collider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

SceneObject& SideObject(const Collider& collider) {
    PhysicsBody* body = collider.attachedBody();
    return body ? body->sceneObject() : collider.sceneObject();
}

bool InPlay(const Collider& collider) {
    return collider.IsInWorld() && collider.isActiveAndEnabled() &&
           !collider.sceneObject().IsDestroying();
}

// Calls `hook` on the behaviours of the collider's object and of its body's object. They are
// gathered first: a hook may add components, and each is checked again before its turn.
template <class Hook>
void Deliver(const Ref<Collider>& side, const Ref<Collider>& other, Hook&& hook) {
    // Only the listening side must be in play; the other has merely to exist still, so that it can
    // be passed to the hook.
    if (!side || !other || !InPlay(*side)) {
        return;
    }
    std::vector<Ref<Behaviour>> listeners;
    SceneObject* own = &side->sceneObject();
    SceneObject* bodyObject = side->attachedBody() ? &side->attachedBody()->sceneObject() : own;
    // When collider and body share an object the second entry is null, so its behaviours are not
    // called twice.
    for (SceneObject* object : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!object) {
            continue;
        }
        for (const auto& component : object->components()) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                listeners.emplace_back(behaviour);
            }
        }
    }
    for (const Ref<Behaviour>& listener : listeners) {
        // Losing either collider ends the delivery for this side, whereas a disabled listener
        // below is just skipped.
        if (!side || !other || !InPlay(*side)) {
            return;
        }
        if (listener && listener->isActiveAndEnabled()) {
            hook(*listener, *side, *other);
        }
    }
}

}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Collider* a = ColliderOf(fixtureA);
    Collider* b = ColliderOf(fixtureB);
    if (!a || !b) {
        return;
    }
    PendingContact pending;
    pending.a = a;
    pending.b = b;
    pending.trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
    // Box2D computes no touch points for sensors, so a trigger keeps zero points and a zero
    // normal.
    if (!pending.trigger) {
        b2WorldManifold manifold;
        // Taken now because the bodies move on during the step, and Box2D may reuse the contact
        // once the touch is over.
        contact->GetWorldManifold(&manifold);
        pending.pointCount = contact->GetManifold()->pointCount;
        // Only the first `pointCount` points are filled in by Box2D. It makes at most two, which
        // is the size of the array.
        for (int i = 0; i < pending.pointCount; ++i) {
            pending.points[static_cast<std::size_t>(i)] = {manifold.points[i].x,
                                                           manifold.points[i].y};
        }
        pending.normal = {manifold.normal.x, manifold.normal.y};
    }
    pending_.push_back(std::move(pending));
}

std::vector<PendingContact> ContactRecorder::Take() {
    std::vector<PendingContact> taken = std::move(pending_);
    pending_.clear();
    return taken;
}

void DispatchContacts(const std::vector<PendingContact>& contacts) {
    for (const PendingContact& pending : contacts) {
        if (pending.trigger) {
            const auto trigger = [](Behaviour& listener, Collider&, Collider& other) {
                listener.OnTriggerEnter(other);
            };
            Deliver(pending.a, pending.b, trigger);
            Deliver(pending.b, pending.a, trigger);
            continue;
        }
        // Binds the normal for one side and returns the hook for Deliver. The Contact is built for
        // each listener in turn, so `other` follows a change of body made by an earlier hook.
        const auto touch = [&pending](glm::vec2 normal) {
            return [&pending, normal](Behaviour& listener, Collider& own, Collider& other) {
                Contact contact;
                contact.other = &SideObject(other);
                contact.thisCollider = &own;
                contact.otherCollider = &other;
                contact.points = pending.points;
                contact.pointCount = pending.pointCount;
                contact.normal = normal;
                listener.OnContactEnter(contact);
            };
        };
        // Box2D's normal points from a to b; each side gets the one pointing at itself.
        Deliver(pending.a, pending.b, touch(-pending.normal));
        // With the ground as a and a box landing on it as b, Box2D's normal is (0, 1): the box
        // gets (0, 1) here, and the ground got (0, -1) above.
        Deliver(pending.b, pending.a, touch(pending.normal));
    }
}

}  // namespace engine
