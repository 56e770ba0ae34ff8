/*
 * Runs the physics phase of a World and answers gravity, point and ray queries for the current
 * one. Queries collect their results through Box2D callbacks, which turn a fixture back into the
 * Collider whose address its user data holds. A ray query first asks which colliders contain its
 * origin, then merges in what Box2D's ray cast reports and sorts by distance. A World without
 * physics gives empty results and the default gravity.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/Decomposition.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Rays longer than the whole usable world are cut to it.
constexpr float kMaxRayLength = 4.0f * kMaxOutlineCoordinate;
// Half the side of the square used to find candidates around a point. TestPoint decides on the
// real shape afterwards, so this size does not widen the result.
constexpr float kPointBox = 1e-4f;

Collider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

bool Finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

class PointQuery final : public b2QueryCallback {
public:
    explicit PointQuery(b2Vec2 point) : point_(point) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider* collider = ColliderOf(fixture);
        // A collider may own several fixtures, and the point can lie in more than one of them, so
        // the list is searched before adding.
        if (collider && fixture->TestPoint(point_) &&
            std::find(found.begin(), found.end(), collider) == found.end()) {
            found.push_back(collider);
        }
        // Returning false would end the query at the first fixture and lose overlapping colliders.
        return true;
    }

    std::vector<Collider*> found;

private:
    b2Vec2 point_;
};

class RayQuery final : public b2RayCastCallback {
public:
    struct Hit {
        Collider* collider;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction;
    };

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (Collider* collider = ColliderOf(fixture)) {
            hits.push_back({collider, point, normal, fraction});
        }
        // Go on along the whole ray: every collider is wanted, not the nearest.
        return 1.0f;
    }

    std::vector<Hit> hits;
};

std::shared_ptr<PhysicsWorld> CurrentPhysics() {
    return World::HasCurrent() ? PhysicsWorld::Find(World::Current()) : nullptr;
}

std::vector<Collider*> Containing(b2World& world, glm::vec2 point) {
    PointQuery query({point.x, point.y});
    b2AABB box;
    box.lowerBound.Set(point.x - kPointBox, point.y - kPointBox);
    box.upperBound.Set(point.x + kPointBox, point.y + kPointBox);
    world.QueryAABB(&query, box);
    // A member of a local object is not moved implicitly on return; without std::move the vector
    // would be copied.
    return std::move(query.found);
}

}  // namespace

void Physics2D::Step(World& world) {
    // Held for the whole phase: a behaviour may disable the last collider while it runs.
    const std::shared_ptr<PhysicsWorld> physics = PhysicsWorld::Find(world);
    if (physics) {
        // At half time scale a 1/60 s tick steps 1/120 s. At scale 0 the call still compacts the
        // member lists, then returns before Box2D steps.
        physics->Step(static_cast<float>(Clock::kFixedStep * world.clock().timeScale));
    }
}

glm::vec2 Physics2D::gravity() {
    const auto physics = CurrentPhysics();
    if (!physics) {
        return PhysicsWorld::kDefaultGravity;
    }
    const b2Vec2 g = physics->box2d().GetGravity();
    return {g.x, g.y};
}

void Physics2D::SyncTransforms() {
    if (const auto physics = CurrentPhysics()) {
        physics->SyncTransforms();
    }
}

std::vector<Collider*> Physics2D::OverlapPoint(glm::vec2 point) {
    const auto physics = CurrentPhysics();
    if (!physics || !Finite(point)) {
        return {};
    }
    return Containing(physics->box2d(), point);
}

std::vector<RaycastHit> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                              float distance) {
    const auto physics = CurrentPhysics();
    // Infinity is a legal distance, being the default, so distance is tested for NaN alone; the
    // clamp below makes it finite.
    if (!physics || !Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        return {};
    }
    const float directionLength = glm::length(direction);
    const glm::vec2 unit = directionLength > 0.0f ? direction / directionLength : glm::vec2(0.0f);
    const float length = std::min(std::max(distance, 0.0f), kMaxRayLength);

    std::vector<RaycastHit> hits;
    for (Collider* collider : Containing(physics->box2d(), origin)) {
        hits.push_back({collider, origin, -unit, 0.0f, 0.0f});
    }
    // Entries before this index contain the origin. They keep distance 0 even if the ray later
    // meets another fixture of the same collider.
    const std::size_t contained = hits.size();
    const glm::vec2 end = origin + unit * length;
    // Box2D asserts on a ray of zero length. Comparing the ends also catches a length lost to
    // rounding, such as 1e-6 added to x = 1000.
    if (directionLength > 0.0f && end != origin) {
        RayQuery query;
        physics->box2d().RayCast(&query, {origin.x, origin.y}, {end.x, end.y});
        for (const RayQuery::Hit& hit : query.hits) {
            const auto same = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) {
                return h.collider == hit.collider;
            });
            const RaycastHit made{hit.collider,
                                  {hit.point.x, hit.point.y},
                                  {hit.normal.x, hit.normal.y},
                                  hit.fraction * length,
                                  hit.fraction};
            if (same == hits.end()) {
                hits.push_back(made);
            } else if (same - hits.begin() >= static_cast<std::ptrdiff_t>(contained) &&
                       made.fraction < same->fraction) {
                *same = made;
            }
        }
    }
    // Stable, so hits at equal distance keep the order in which they were found.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

}  // namespace engine
