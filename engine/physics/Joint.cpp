/*
 * Keeps a Box2D joint in step with the settings of a Joint component. Sync compares the live joint
 * with the current bodies and with two hashes of the settings: a change in shape destroys and
 * rebuilds it through Build, a change in tuning only calls Tune. Setters store their value and go
 * through Apply, which syncs only when a joint exists. OnEnable registers with the PhysicsWorld,
 * and OnDisable drops the joint before letting go of that world. The connected body is Box2D's
 * body A and the component's own body is B throughout.
 */
#include "engine/physics/Joint.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <bit>
#include <cmath>
#include <functional>

#include <glm/mat2x2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

namespace {

// Below this a transform's x-y part has flattened the object to a line or a point.
constexpr float kMinDeterminant = 1e-12f;

bool Finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The w of 1 brings in the object's translation; DirectionToWorld uses 0 to leave it out while
// keeping rotation and scale.
glm::vec2 PointToWorld(const Transform& transform, glm::vec2 local) {
    const glm::vec4 world = transform.LocalToWorld() * glm::vec4(local, 0.0f, 1.0f);
    return {world.x, world.y};
}

glm::vec2 DirectionToWorld(const Transform& transform, glm::vec2 local) {
    const glm::vec4 world = transform.LocalToWorld() * glm::vec4(local, 0.0f, 0.0f);
    return {world.x, world.y};
}

// The point of the object's local x-y plane that shows at `world`; false when there is none.
bool PointToLocal(const Transform& transform, glm::vec2 world, glm::vec2& local) {
    const glm::mat4 m = transform.LocalToWorld();
    const glm::mat2 linear(m[0][0], m[0][1], m[1][0], m[1][1]);
    const float det = glm::determinant(linear);
    // Written as a negated comparison so that a NaN determinant is refused too.
    if (!(std::abs(det) > kMinDeterminant)) {
        return false;
    }
    // Undoes translation, then the x-y part: for an object at (3, 0) with scale 2, world (5, 0)
    // gives local (1, 0). `local` is written only on success, so a failed call leaves the caller's
    // value alone.
    const glm::vec2 found = glm::inverse(linear) * (world - glm::vec2(m[3]));
    if (!Finite(found)) {
        return false;
    }
    local = found;
    return true;
}

b2Vec2 ToBox2D(glm::vec2 v) {
    return {v.x, v.y};
}

}  // namespace

// Goes through world space because a Box2D body has a position and an angle but no scale, so the
// object's own local coordinates would not fit a scaled object.
b2Vec2 JointFrame::LocalConnectedAnchor() const {
    return connected->GetLocalPoint(ToBox2D(connectedAnchor));
}

b2Vec2 JointFrame::LocalAnchor() const {
    return own->GetLocalPoint(ToBox2D(anchor));
}

// Own minus connected is body B minus body A, the order Box2D uses for a reference angle.
float JointFrame::RelativeAngle() const {
    return own->GetAngle() - connected->GetAngle();
}

b2Vec2 JointFrame::ConnectedDirection(glm::vec2 local) const {
    // Without a connected object the direction is already given in world space.
    const glm::vec2 world =
        connectedTransform ? DirectionToWorld(*connectedTransform, local) : local;
    return connected->GetLocalVector(ToBox2D(world));
}

// Mixes in the bits one byte at a time, lowest first, so the order of Add calls matters. Bits are
// compared rather than values: 0.0 and -0.0 differ, while a NaN with the same bits matches itself.
void Joint::Key::Add(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        value_ = (value_ ^ ((bits >> shift) & 0xffu)) * 1099511628211ull;
    }
}
void Joint::Key::Add(glm::vec2 value) {
    Add(value.x);
    Add(value.y);
}
void Joint::Key::Add(bool value) {
    Add(value ? 1.0f : 0.0f);
}

Joint::~Joint() {
    Drop();
    if (physics_) {
        physics_->Remove(*this);
    }
}

PhysicsBody* Joint::body() const {
    return sceneObject().GetComponentInParent<PhysicsBody>();
}

void Joint::OnEnable() {
    if (!World::HasCurrent()) {
        return;
    }
    // Guards against registering twice when a world is already held.
    if (!physics_) {
        physics_ = PhysicsWorld::Of(World::Current());
        physics_->Add(*this);
    }
}

void Joint::OnDisable() {
    Drop();
    if (physics_) {
        physics_->Remove(*this);
        physics_.reset();
    }
}

// Uses physics_, so it has to run before that pointer is reset. joint_ is cleared before the
// destroy call, so the member does not point at a joint being destroyed.
void Joint::Drop() {
    if (joint_) {
        b2Joint* joint = joint_;
        joint_ = nullptr;
        physics_->box2d().DestroyJoint(joint);
    }
}

// An expired reference gives null, which makes Sync drop the joint; an unset one attaches to the
// world's static body instead. Needs physics_ to be set.
b2Body* Joint::ConnectedBox2dBody() const {
    if (connectedBody_.expired()) {
        return nullptr;
    }
    PhysicsBody* connected = connectedBody_.Get();
    return connected ? connected->box2dBody_ : &physics_->staticBody();
}

// Covers the settings that need a rebuild when they change. The bodies are not part of it; Sync
// compares those directly.
Joint::Key Joint::ShapeKey() const {
    Key key;
    key.Add(anchor_);
    key.Add(connectedAnchor_);
    key.Add(autoConfigure_);
    key.Add(collideConnected_);
    AddShape(key);
    return key;
}

Joint::Key Joint::TuningKey() const {
    Key key;
    AddTuning(key);
    // Springs are set from a frequency, which Box2D turns into a stiffness by the masses.
    if (joint_) {
        for (const b2Body* b : {joint_->GetBodyA(), joint_->GetBodyB()}) {
            key.Add(b->GetMass());
            key.Add(b->GetInertia());
        }
    }
    return key;
}

void Joint::Sync() {
    // Box2D forbids creating and destroying joints during a step. Returning early loses nothing,
    // as the keys still differ at the next call.
    if (!physics_ || physics_->IsLocked()) {
        return;
    }
    PhysicsBody* own = body();
    if (!own) {
        Drop();
        Report("has no PhysicsBody on its object or above it to act on");
        return;
    }
    b2Body* ownBody = own->box2dBody_;
    b2Body* connected = ConnectedBox2dBody();
    if (!ownBody || !connected) {
        Drop();
        return;
    }
    if (ownBody == connected) {
        Drop();
        Report("connects its body to itself");
        return;
    }
    const bool sameShape = joint_ && joint_->GetBodyA() == connected &&
                           joint_->GetBodyB() == ownBody && ShapeKey() == builtShape_;
    // Also taken when there is no joint yet, so a joint that could not be built is tried again on
    // each Sync.
    if (!sameShape) {
        Drop();
        Build(*connected, *ownBody);
        return;
    }
    const Key tuning = TuningKey();
    if (tuning == builtTuning_) {
        return;
    }
    // Checked before Tune so that bad values do not reach the live joint. With the joint dropped,
    // the next Sync goes through Build, which checks them again.
    if (const std::string problem = Problem(); !problem.empty()) {
        Drop();
        Report(problem);
        return;
    }
    Tune(*joint_);
    builtTuning_ = tuning;
}

// Does nothing without a joint: a setter then only stores its value, and a later Sync builds from
// it.
void Joint::Apply() {
    if (joint_) {
        Sync();
    }
}

JointFrame Joint::Frame(b2Body& connected, b2Body& own) const {
    JointFrame frame;
    frame.connected = &connected;
    frame.own = &own;
    frame.anchor = PointToWorld(transform(), anchor_);
    if (const PhysicsBody* body = connectedBody_.Get()) {
        frame.connectedTransform = &body->transform();
        frame.connectedAnchor = PointToWorld(body->transform(), connectedAnchor_);
    } else {
        // With no connected body the anchor is already a world position.
        frame.connectedAnchor = connectedAnchor_;
    }
    return frame;
}

bool Joint::PlaceConnectedAnchor(glm::vec2 worldAnchor) {
    if (const PhysicsBody* body = connectedBody_.Get()) {
        return PointToLocal(body->transform(), worldAnchor, connectedAnchor_);
    }
    connectedAnchor_ = worldAnchor;
    return true;
}

bool Joint::Build(b2Body& connected, b2Body& own) {
    std::string problem = !Finite(anchor_) || !Finite(connectedAnchor_)
                              ? "has an anchor that is not a finite point"
                              : Problem();
    // Runs once per request: it derives the connected anchor and the rest pose from where the
    // objects are now, then clears the flag. Problem is asked again because measuring may have
    // changed the settings.
    if (problem.empty() && autoConfigure_) {
        if (PlacesConnectedAnchor() && !PlaceConnectedAnchor(Frame(connected, own).anchor)) {
            problem = "cannot place its connected anchor: the connected object is flattened";
        } else {
            // Frame is computed anew here, since connectedAnchor_ may just have been moved.
            MeasureRestPose(Frame(connected, own));
            autoConfigure_ = false;
            problem = Problem();
        }
    }
    if (!problem.empty()) {
        Report(problem);
        return false;
    }
    joint_ = Make(physics_->box2d(), Frame(connected, own));
    if (!joint_) {
        return false;
    }
    // Box2D holds a raw pointer to this component, so the joint must be destroyed before the
    // component is; the destructor calls Drop for that.
    joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
    Tune(*joint_);
    // Both keys are taken last. ShapeKey must see autoConfigure_ already cleared, and TuningKey
    // adds the masses only once joint_ is set; earlier values would make the next Sync rebuild or
    // retune for nothing.
    builtShape_ = ShapeKey();
    builtTuning_ = TuningKey();
    hasReported_ = false;
    return true;
}

// Sync, worldAnchor and connectedWorldAnchor rely on this order of A and B.
void Joint::Fill(b2JointDef& def, const JointFrame& frame) const {
    def.bodyA = frame.connected;
    def.bodyB = frame.own;
    def.collideConnected = collideConnected_;
}

void Joint::Report(const std::string& problem) {
    // The stamp combines settings and message, so a failure repeated on each Sync is logged once
    // and again after a setting changes. Sync drops the joint before reporting, which keeps the
    // body masses out of the stamp.
    const std::uint64_t stamp =
        ShapeKey().value() ^ (TuningKey().value() * 31u) ^ std::hash<std::string>{}(problem);
    if (hasReported_ && reported_ == stamp) {
        return;
    }
    hasReported_ = true;
    reported_ = stamp;
    const TypeInfo* type = ComponentRegistry::Get().Of(*this);
    Log::Error("{} on '{}' {}; it makes no joint until that changes", type ? type->name : "A joint",
               name(), problem);
}

// Returns the origin when there is no joint, which looks the same as an anchor placed there.
glm::vec2 Joint::worldAnchor() const {
    if (!joint_) {
        return glm::vec2(0.0f);
    }
    const b2Vec2 p = joint_->GetAnchorB();
    return {p.x, p.y};
}

glm::vec2 Joint::connectedWorldAnchor() const {
    if (!joint_) {
        return glm::vec2(0.0f);
    }
    const b2Vec2 p = joint_->GetAnchorA();
    return {p.x, p.y};
}

// connectedAnchor_ keeps its numbers but is read in the new body's space from now on, or as a
// world position when body is null.
void Joint::SetConnectedBody(PhysicsBody* body) {
    connectedBody_ = body;
    Apply();
}
// Once auto-configuration has run, connectedAnchor_ does not follow: the joint is rebuilt with the
// new anchor and the old connected one.
void Joint::SetAnchor(glm::vec2 anchor) {
    anchor_ = anchor;
    Apply();
}
void Joint::SetConnectedAnchor(glm::vec2 anchor) {
    connectedAnchor_ = anchor;
    Apply();
}
// A live joint has the flag cleared, so passing true changes ShapeKey and makes Sync rebuild it
// and measure the rest pose afresh.
void Joint::SetAutoConfigure(bool automatic) {
    autoConfigure_ = automatic;
    Apply();
}
void Joint::SetCollideConnected(bool collide) {
    collideConnected_ = collide;
    Apply();
}

}  // namespace engine
