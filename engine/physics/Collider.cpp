/*
 * Keeps a collider's Box2D fixtures in line with its fields and with the transforms between it and
 * its body. Attach picks the body and calls BuildFixtures, which reuses fixtures whose shape is
 * unchanged and records what it built from in the `built...` members. SyncBeforeStep compares the
 * present state with that record and takes the mildest remedy that fits: attach again, rebuild
 * shapes, or only set the material.
 */
#include "engine/physics/Collider.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BodyPose.h"
#include "engine/physics/CompositeCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeList.h"

namespace engine {

namespace {

// The search starts at the collider's own object. A body that does not accept is passed over, so
// one further up can still take the collider.
PhysicsBody* NearestBody(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* body = dynamic_cast<PhysicsBody*>(component.get());
            if (body && body->Accepts()) {
                return body;
            }
        }
    }
    return nullptr;
}

// Negative, infinite and NaN values written as data become 0 before Box2D sees them.
float Coefficient(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

// What a shape is made of, as Box2D keeps it, bit for bit: equal fields make the same fixture.
struct ShapeFields {
    // Sized for the largest case, a full polygon: type, radius and vertex count, then x and y for
    // each vertex. An edge needs 11 entries: type, radius, four points and the one-sided flag.
    std::array<std::uint32_t, 3 + 2 * b2_maxPolygonVertices> bits{};
    std::size_t count = 0;

    void Add(float value) { bits[count++] = std::bit_cast<std::uint32_t>(value); }
    void Add(const b2Vec2& p) {
        Add(p.x);
        Add(p.y);
    }
    // Comparing bits lets a NaN match itself, while 0 and -0 count as different.
    bool operator==(const ShapeFields& other) const {
        return count == other.count &&
               std::equal(bits.begin(), bits.begin() + count, other.bits.begin());
    }
};

ShapeFields FieldsOf(const b2Shape& shape) {
    ShapeFields fields;
    fields.Add(static_cast<float>(shape.GetType()));
    fields.Add(shape.m_radius);
    switch (shape.GetType()) {
        case b2Shape::e_polygon: {
            const auto& polygon = static_cast<const b2PolygonShape&>(shape);
            fields.Add(static_cast<float>(polygon.m_count));
            for (int i = 0; i < polygon.m_count; ++i) {
                fields.Add(polygon.m_vertices[i]);
            }
            break;
        }
        case b2Shape::e_circle:
            fields.Add(static_cast<const b2CircleShape&>(shape).m_p);
            break;
        case b2Shape::e_edge: {
            const auto& edge = static_cast<const b2EdgeShape&>(shape);
            fields.Add(edge.m_vertex0);
            fields.Add(edge.m_vertex1);
            fields.Add(edge.m_vertex2);
            fields.Add(edge.m_vertex3);
            fields.Add(edge.m_oneSided ? 1.0f : 0.0f);
            break;
        }
        default:
            break;
    }
    return fields;
}

// Only narrows the search: different shapes may share a key, so BuildFixtures still compares the
// fields themselves.
std::uint64_t Key(const ShapeFields& fields) {
    ShapeHash hash;
    for (std::size_t i = 0; i < fields.count; ++i) {
        hash.Add(static_cast<int>(fields.bits[i]));
    }
    return hash.value();
}

}  // namespace

void ShapeHash::Add(float value) {
    // FNV-1a a word at a time: a long outline is hashed before every step.
    value_ = (value_ ^ std::bit_cast<std::uint32_t>(value)) * 1099511628211ull;
}
void ShapeHash::Add(glm::vec2 value) {
    Add(value.x);
    Add(value.y);
}
// Passes the bits on instead of converting the number, since a float would round 16777217 to
// 16777216 and hide the change.
void ShapeHash::Add(int value) {
    Add(std::bit_cast<float>(value));
}

// Fixtures go first, while `physics_` still holds the world they live in. After OnDisable both
// steps find nothing to do.
Collider::~Collider() {
    Detach();
    if (physics_) {
        physics_->Remove(*this);
    }
}

void Collider::OnEnable() {
    if (!World::HasCurrent()) {
        return;
    }
    // Held from the first enable until OnDisable, so the collider is added to the physics world
    // once in that time.
    if (!physics_) {
        physics_ = PhysicsWorld::Of(World::Current());
        physics_->Add(*this);
    }
    Attach();
}

void Collider::OnDisable() {
    Detach();
    if (physics_) {
        physics_->Remove(*this);
        physics_.reset();
    }
}

// Starts from nothing by detaching, so no fixture is reused on this path. If EnsureBody gives no
// Box2D body, the collider stays out of the world.
void Collider::Attach() {
    Detach();
    if (!physics_ || physics_->IsLocked()) {
        return;
    }
    PhysicsBody* body = NearestBody(sceneObject());
    b2Body* target = body ? body->EnsureBody() : &physics_->staticBody();
    if (!target) {
        return;
    }
    body_ = body;
    box2dBody_ = target;
    if (body) {
        body->colliders_.push_back(this);
        auto* composite = body->sceneObject().GetComponent<CompositeCollider>();
        if (composite && composite->isActiveAndEnabled()) {
            // Written straight to the field because no fixture exists yet; it must come before
            // BuildFixtures, which makes the fixtures with this flag.
            isTrigger_ = composite->isTrigger();
        }
    }
    BuildFixtures();
    if (body) {
        body->ApplyMass();
    }
}

void Collider::Detach() {
    if (!box2dBody_) {
        return;
    }
    DestroyFixtures();
    // Kept in a local because the members are cleared before the mass update, which has to come
    // after the fixtures are gone so that they no longer count.
    PhysicsBody* body = body_;
    if (body) {
        std::erase(body->colliders_, this);
    }
    body_ = nullptr;
    box2dBody_ = nullptr;
    if (body && !body->leaving_) {
        body->ApplyMass();
    }
}

// Must not call Box2D, as the fixture pointers are already dead. `physics_` stays, so a later
// Attach can put the collider on a body again.
void Collider::Orphan() {
    fixtures_.clear();
    body_ = nullptr;
    box2dBody_ = nullptr;
}

void Collider::BuildFixtures() {
    // Without a body the default pose is used, so the shapes are built in world coordinates for
    // the static body.
    const BodyPose frame = body_ ? ReadPose(body_->transform()) : BodyPose{};
    ShapeList shapes;
    BuildShapes(PlaceIn(transform(), frame), shapes);
    if (shapes.shapes().empty() && shapes.rejected() > 0) {
        Log::Warning("A collider on '{}' has no shape Box2D can take; nothing touches it", name());
    }
    // Fixtures whose shape is unchanged stay, and so do their contacts: a long outline whose
    // end moved costs only the pieces there. A changed material is set on every fixture anew.
    std::vector<b2Fixture*> before = std::move(fixtures_);
    fixtures_.clear();
    fixtures_.reserve(shapes.shapes().size());
    // ShapeFields holds no friction, bounciness or sensor flag, so an equal shape may keep its
    // fixture only if the material is unchanged too.
    const bool sameMaterial = CurrentMaterial() == builtMaterial_;
    const std::vector<ShapeList::Shape>& made = shapes.shapes();
    // Shapes mostly come in the order of the fixtures made from them last time.
    std::size_t same = 0;
    // If only the last of 100 pieces changed, 99 are matched here in order and just one old
    // fixture goes into the map below.
    while (sameMaterial && same < before.size() && same < made.size() &&
           FieldsOf(*before[same]->GetShape()) == FieldsOf(AsShape(made[same]))) {
        fixtures_.push_back(std::exchange(before[same], nullptr));
        ++same;
    }
    // With old shapes A, B, C and new ones A, C, D, the loop above keeps A, this map finds C, D is
    // added and B is destroyed. It is a multimap because identical shapes share a key, and each
    // needs a fixture of its own.
    std::unordered_multimap<std::uint64_t, std::pair<ShapeFields, std::size_t>> unchanged;
    if (sameMaterial) {
        for (std::size_t i = same; i < before.size(); ++i) {
            ShapeFields fields = FieldsOf(*before[i]->GetShape());
            const std::uint64_t key = Key(fields);
            unchanged.emplace(key, std::pair{fields, i});
        }
    }
    std::vector<const b2Shape*> added;
    for (std::size_t i = same; i < made.size(); ++i) {
        const b2Shape& shape = AsShape(made[i]);
        const ShapeFields fields = FieldsOf(shape);
        auto [it, end] = unchanged.equal_range(Key(fields));
        while (it != end && !(it->second.first == fields)) {
            ++it;
        }
        if (it == end) {
            added.push_back(&shape);
            continue;
        }
        // The null left in `before` marks the fixture as kept for the destroy loop, and erasing
        // the entry stops a second identical shape from claiming it.
        fixtures_.push_back(std::exchange(before[it->second.second], nullptr));
        unchanged.erase(it);
    }
    // Newest first: Box2D keeps fixtures newest first, so each is found near the head.
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        if (*it) {
            box2dBody_->DestroyFixture(*it);
        }
    }
    b2FixtureDef def;
    def.density = 0.0f;
    def.friction = Coefficient(friction_);
    def.restitution = Coefficient(bounciness_);
    def.isSensor = isTrigger_;
    // Contact dispatch casts this pointer back to find the collider a fixture belongs to.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    for (const b2Shape* shape : added) {
        def.shape = shape;
        fixtures_.push_back(box2dBody_->CreateFixture(&def));
    }
    // Recorded last, from the same state the fixtures were made of; a field left out here would
    // make SyncBeforeStep see a change before each step or miss one.
    builtChain_ = ChainToBody();
    builtFrame_ = frame.shapeFrame;
    builtHash_ = FieldsHash();
    builtMaterial_ = CurrentMaterial();
}

// Needs `box2dBody_`, so Detach calls it before clearing that pointer.
void Collider::DestroyFixtures() {
    // Newest first: Box2D keeps fixtures newest first, so each is found at the head.
    for (auto it = fixtures_.rbegin(); it != fixtures_.rend(); ++it) {
        box2dBody_->DestroyFixture(*it);
    }
    fixtures_.clear();
}

// Goes through Attach because BuildFixtures alone would keep the unchanged fixtures.
void Collider::Refresh() {
    if (box2dBody_) {
        Attach();
    }
}

// While the world is locked nothing is built and the record stays old, so SyncBeforeStep still
// sees the new fields as a change.
void Collider::ShapeChanged() {
    if (!box2dBody_ || physics_->IsLocked()) {
        return;
    }
    BuildFixtures();
    if (body_) {
        body_->ApplyMass();
    }
}

// Runs from the collider's object up to, but not including, the body's. The body's own moves carry
// the fixtures along and need no rebuild; a collider on the body's object has an empty chain.
// Without a body the chain reaches the root.
std::vector<Collider::LocalPose> Collider::ChainToBody() const {
    std::vector<LocalPose> chain;
    const SceneObject* stop = body_ ? &body_->sceneObject() : nullptr;
    for (const SceneObject* o = &sceneObject(); o && o != stop; o = o->parent()) {
        const Transform& t = o->transform();
        chain.push_back({t.localPosition, t.localRotation, t.localScale});
    }
    return chain;
}

std::uint64_t Collider::FieldsHash() const {
    ShapeHash hash;
    hash.Add(offset_);
    HashShapeFields(hash);
    return hash.value();
}

void Collider::SyncBeforeStep() {
    if (!box2dBody_) {
        return;
    }
    const SceneObject* stop = body_ ? &body_->sceneObject() : nullptr;
    std::size_t k = 0;
    const SceneObject* o = &sceneObject();
    for (; o && o != stop; o = o->parent(), ++k) {
        const Transform& t = o->transform();
        if (k >= builtChain_.size() ||
            !(builtChain_[k] == LocalPose{t.localPosition, t.localRotation, t.localScale})) {
            break;
        }
    }
    // Both tests are needed: if a collider two levels below its body is moved directly under it,
    // the walk can still end at the body, but with k = 1 against a recorded length of 2. A body
    // that is no longer an ancestor leaves `o` null.
    const bool chainKept = o == stop && k == builtChain_.size();
    // Moved within its body, or to another parent: it may belong to another body now.
    if (!chainKept) {
        Attach();
        return;
    }
    const glm::mat2 frame = body_ ? body_->synced_.shapeFrame : glm::mat2(1.0f);
    // Checked before the material because a rebuild also applies and records the current material.
    if (Reshaped(frame, builtFrame_) || FieldsHash() != builtHash_) {
        ShapeChanged();
        return;
    }
    if (!(CurrentMaterial() == builtMaterial_)) {
        ApplyMaterial();
    }
}

// Out of the world only the field has changed, and the next build reads it.
void Collider::ApplyMaterial() {
    if (!box2dBody_ || physics_->IsLocked()) {
        return;
    }
    // Contacts keep the kind they began as; new ones report the change as they begin.
    if (isTrigger_ != builtMaterial_.isTrigger) {
        // The flag is part of the material, so BuildFixtures finds it changed, keeps no fixture,
        // and touches begin anew.
        ShapeChanged();
        return;
    }
    for (b2Fixture* fixture : fixtures_) {
        fixture->SetFriction(Coefficient(friction_));
        fixture->SetRestitution(Coefficient(bounciness_));
    }
    // Box2D stores the mixed friction and restitution in each contact when it is created, so
    // existing contacts would keep the old values without this reset.
    for (b2ContactEdge* edge = box2dBody_->GetContactList(); edge; edge = edge->next) {
        edge->contact->ResetFriction();
        edge->contact->ResetRestitution();
    }
    builtMaterial_ = CurrentMaterial();
}

void Collider::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    ApplyMaterial();
}
void Collider::SetFriction(float friction) {
    friction_ = friction;
    ApplyMaterial();
}
void Collider::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    ApplyMaterial();
}
void Collider::SetOffset(glm::vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

// Asks the fixtures, so the answer reflects the last build, triggers included, and is false out of
// the world.
bool Collider::OverlapPoint(glm::vec2 point) const {
    return std::any_of(fixtures_.begin(), fixtures_.end(), [&](const b2Fixture* f) {
        return f->TestPoint({point.x, point.y});
    });
}

}  // namespace engine
