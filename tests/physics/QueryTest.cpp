// Point and ray queries see every collider, triggers included, nearest first.
#include <gmock/gmock.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/physics/Physics2D.h"
#include "physics/PhysicsFixture.h"

namespace {

using engine::Collider;
using engine::Physics2D::OverlapPoint;
using engine::Physics2D::RaycastAll;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Along +x from the origin: a box around it, a box, a trigger zone with a halo overlapping
// the box, and a twelve-sided polygon, which takes several pieces.
class QueryTest : public physics_test::PhysicsTest {
protected:
    // The base class has built app_ before these initialisers run, and they run in the order the
    // members are declared. Along x the boxes cover -0.5 to 0.5, 2.5 to 3.5, 2.9 to 3.9 for the
    // halo and 5.5 to 6.5 for the zone; the tests' distances follow from these edges.
    QueryTest()
        : around(Box("Around", {0, 0}, {1, 1})),
          near(Box("Near", {3, 0}, {1, 1})),
          halo(Box("Halo", {3.4f, 0}, {1, 1}, true)),
          zone(Box("Zone", {6, 0}, {1, 1}, true)),
          far(Place("Far", {9, 0}).AddComponent<engine::PolygonCollider>()) {
        std::vector<glm::vec2> twelveSides;
        // Corners at 15, 45, 75 degrees and so on put a flat edge, between 165 and 195 degrees,
        // towards the origin. That edge lies at x = 9 - 0.5 * cos(15°), about 8.517.
        for (int i = 0; i < 12; ++i) {
            const float t = glm::radians(15.0f + 30.0f * static_cast<float>(i));
            twelveSides.push_back(0.5f * glm::vec2(std::cos(t), std::sin(t)));
        }
        far.SetPoints(twelveSides);
    }

    static Collider& Box(const char* name, glm::vec2 at, glm::vec2 size, bool trigger = false) {
        auto& box = Place(name, at).AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }

    // Keeps the order and any repeats, so ElementsAre on the result checks both the sorting and
    // that a collider comes once.
    static std::vector<Collider*> Hit(const std::vector<engine::RaycastHit>& hits) {
        std::vector<Collider*> colliders;
        for (const auto& hit : hits) {
            colliders.push_back(hit.collider);
        }
        return colliders;
    }

    Collider& around;
    Collider& near;
    Collider& halo;
    Collider& zone;
    engine::PolygonCollider& far;
};

TEST_F(QueryTest, OverlapPointFindsSolidsAndTriggersContainingThePoint) {
    EXPECT_THAT(OverlapPoint({0.2f, 0.3f}), ElementsAre(&around));
    EXPECT_THAT(OverlapPoint({3.2f, 0.0f}), UnorderedElementsAre(&near, &halo));
    EXPECT_THAT(OverlapPoint({6.0f, 0.4f}), ElementsAre(&zone));
    EXPECT_THAT(OverlapPoint({9.0f, 0.3f}), ElementsAre(&far));
    EXPECT_TRUE(OverlapPoint({1.5f, 0.0f}).empty());
}

TEST_F(QueryTest, RaycastAllIsSortedByDistanceWithEachColliderOnceAndTheStartInside) {
    // The direction has length 2, yet the distances below are in metres: its length must not scale
    // them.
    const auto hits = RaycastAll({0, 0}, {2, 0}, 20);
    ASSERT_THAT(Hit(hits), ElementsAre(&around, &near, &halo, &zone, &far));
    // A ray that starts inside a collider reports it at distance 0, with a normal pointing back
    // against the ray.
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
    EXPECT_FLOAT_EQ(hits[0].normal.x, -1.0f);
    EXPECT_NEAR(hits[1].distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[1].fraction, 2.5f / 20.0f, 1e-5f);
    EXPECT_NEAR(hits[1].point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hits[3].distance, 5.5f, 1e-4f);
    // With a single piece, the check that the polygon is listed once would prove nothing.
    EXPECT_GT(far.shapeCount(), 1u);
    EXPECT_NEAR(hits[4].distance, 9.0f - 0.5f * std::cos(glm::radians(15.0f)), 1e-3f)
        << "the nearest of its pieces";
}

TEST_F(QueryTest, RaycastAllStopsAtItsDistanceAndAZeroRayIsOverlapPoint) {
    // 5.6 m gets past the zone's edge at 5.5 but not to the polygon at 8.517.
    EXPECT_THAT(Hit(RaycastAll({0, 0}, {1, 0}, 5.6f)), ElementsAre(&around, &near, &halo, &zone));
    EXPECT_THAT(Hit(RaycastAll({0, 0}, {-1, 0}, 20)), ElementsAre(&around));
    EXPECT_THAT(Hit(RaycastAll({3.2f, 0}, {0, 0}, 20)), UnorderedElementsAre(&near, &halo));
    // A start that is not a number gives no hits.
    EXPECT_TRUE(RaycastAll({NAN, 0}, {1, 0}).empty());
}

TEST_F(QueryTest, QueriesSeeAnObjectMovedByCodeAfterSyncTransforms) {
    near.transform().localPosition = {0, 5, 0};
    engine::Physics2D::SyncTransforms();
    EXPECT_THAT(OverlapPoint({0, 5}), ElementsAre(&near));
    EXPECT_THAT(OverlapPoint({3.2f, 0}), ElementsAre(&halo));
}

}  // namespace
