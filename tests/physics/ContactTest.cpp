// Contacts and triggers reach the right behaviours, once, after the step.
#include <gmock/gmock.h>

#include "engine/core/World.h"
#include "physics/PhysicsFixture.h"

namespace {

using engine::BodyType;
using physics_test::Listener;
using physics_test::PhysicsTest;

// Adds nothing to PhysicsTest but a suite name for the plain contact tests; the parameterized
// suites below derive from PhysicsTest themselves.
class ContactTest : public PhysicsTest {};

// The crate has the body but no collider, and its child Hull has the collider but no body. One
// touch must therefore be heard on two objects on the crate's side, and once on each.
TEST_F(ContactTest, ReachesTheColliderObjectAndTheBodyObjectOnBothSidesWithTheirView) {
    engine::BoxCollider& ground = Ground();
    auto& groundHears = ground.sceneObject().AddComponent<Listener>();
    engine::SceneObject& crate = Place("Crate", {0, 2});
    crate.AddComponent<engine::PhysicsBody>();
    auto& crateHears = crate.AddComponent<Listener>();
    engine::SceneObject& hull = Place("Hull", {0, 0}, &crate);
    auto& hullCollider = hull.AddComponent<engine::BoxCollider>();
    auto& hullHears = hull.AddComponent<Listener>();

    Tick(90);

    ASSERT_EQ(crateHears.contacts.size(), 1u);
    ASSERT_EQ(hullHears.contacts.size(), 1u);
    ASSERT_EQ(groundHears.contacts.size(), 1u);
    const engine::Contact& seenByCrate = crateHears.contacts[0];
    EXPECT_EQ(seenByCrate.other, &ground.sceneObject());
    EXPECT_EQ(seenByCrate.thisCollider, &hullCollider);
    EXPECT_EQ(seenByCrate.otherCollider, &ground);
    EXPECT_NEAR(seenByCrate.normal.x, 0.0f, 1e-3f);
    // The normal points from the other collider towards the listener's own: up for the crate, and
    // down for the ground at the end of the test.
    EXPECT_NEAR(seenByCrate.normal.y, 1.0f, 1e-3f);
    // Asserted first, because points[0] holds a contact point only if there is at least one.
    ASSERT_GE(seenByCrate.pointCount, 1);
    EXPECT_NEAR(seenByCrate.points[0].y, 0.0f, 0.05f);
    EXPECT_EQ(hullHears.contacts[0].thisCollider, &hullCollider);

    const engine::Contact& seenByGround = groundHears.contacts[0];
    EXPECT_EQ(seenByGround.other, &crate) << "the body's object, not the collider's";
    EXPECT_EQ(seenByGround.thisCollider, &ground);
    EXPECT_EQ(seenByGround.otherCollider, &hullCollider);
    EXPECT_NEAR(seenByGround.normal.y, -1.0f, 1e-3f);
}

// The ball falls from y = 6 through the zone at 3 and lands on the ground, so a single fall gives
// one trigger and one solid contact. Each listener must have them in the right list.
TEST_F(ContactTest, TriggersReportEnteringAndSolidContactsDoNot) {
    engine::BoxCollider& ground = Ground();
    auto& groundHears = ground.sceneObject().AddComponent<Listener>();
    engine::SceneObject& zone = Place("Zone", {0, 3});
    auto& zoneCollider = zone.AddComponent<engine::BoxCollider>();
    // Set before the first Tick, so the zone is never solid for the ball.
    zoneCollider.SetTrigger(true);
    auto& zoneHears = zone.AddComponent<Listener>();
    engine::SceneObject& ball = Place("Ball", {0, 6});
    ball.AddComponent<engine::PhysicsBody>();
    auto& ballCollider = ball.AddComponent<engine::CircleCollider>();
    auto& ballHears = ball.AddComponent<Listener>();

    Tick(150);

    EXPECT_THAT(ballHears.triggers, ::testing::ElementsAre(&zoneCollider));
    EXPECT_THAT(zoneHears.triggers, ::testing::ElementsAre(&ballCollider));
    EXPECT_TRUE(zoneHears.contacts.empty());
    ASSERT_EQ(ballHears.contacts.size(), 1u);
    EXPECT_EQ(ballHears.contacts[0].other, &ground.sceneObject());
    EXPECT_TRUE(groundHears.triggers.empty());
    // A centre at 0.5 means that the ball came to rest on the ground, well below the zone.
    EXPECT_NEAR(Position(ballCollider).y, 0.5f, 0.02f) << "a trigger must not stop it";
}

enum class Switched { Ground, Crate, Zone };

// The body named by which becomes meanwhile and then returns to its former type. Both counts are
// the crate's totals over the whole test, including the one contact and one trigger heard before
// any switch.
struct BodyTypeSwitch {
    const char* name;
    Switched which;
    BodyType meanwhile;
    std::size_t contacts;
    std::size_t triggers;
};

void PrintTo(const BodyTypeSwitch& c, std::ostream* out) {
    *out << c.name;
}

class BodyTypeSwitchTest : public PhysicsTest,
                           public ::testing::WithParamInterface<BodyTypeSwitch> {};

// A crate rests on a ground inside a trigger zone. Everything sleeps before each switch: Box2D
// wakes the bodies of a solid contact it drops, but not of a trigger's, and it only looks at
// new contacts of bodies that are awake.
TEST_P(BodyTypeSwitchTest, ReReportsWhatTouchesTheBodyAsNew) {
    const BodyTypeSwitch& s = GetParam();
    engine::BoxCollider& ground = Ground();
    // The ground gets an explicit static body, as does the zone, so that there is a body whose
    // type can be switched.
    auto& groundBody = ground.sceneObject().AddComponent<engine::PhysicsBody>();
    groundBody.SetBodyType(BodyType::Static);
    engine::SceneObject& zone = Place("Zone", {0, 0.5f});
    auto& zoneBody = zone.AddComponent<engine::PhysicsBody>();
    zoneBody.SetBodyType(BodyType::Static);
    auto& zoneCollider = zone.AddComponent<engine::BoxCollider>();
    // Reaches from y = -1 to 2 around the crate, which stays inside the whole time: a further
    // trigger report can only come from a switch.
    zoneCollider.SetSize({3, 3});
    zoneCollider.SetTrigger(true);
    // Starts 0.005 above its resting height, so it settles without a bounce that could report a
    // second contact and falls asleep within the ticks below.
    engine::PhysicsBody& crate = Crate({0.0f, 0.505f});
    auto& crateHears = crate.sceneObject().AddComponent<Listener>();
    Tick(120);
    // The starting point for the totals; if the landing had already been reported twice, the
    // numbers in the table would prove nothing.
    ASSERT_EQ(crateHears.contacts.size(), 1u);
    ASSERT_EQ(crateHears.triggers.size(), 1u);

    engine::PhysicsBody& switched = s.which == Switched::Ground ? groundBody
                                    : s.which == Switched::Zone ? zoneBody
                                                                : crate;
    const BodyType resting = switched.bodyType();
    // Checked before both switches: if the crate were still awake, its contacts would be found
    // anyway and the test would not show that a switch wakes what it has to.
    ASSERT_FALSE(crate.IsAwake());
    switched.SetBodyType(s.meanwhile);
    Tick(120);
    ASSERT_FALSE(crate.IsAwake());
    switched.SetBodyType(resting);
    // A few steps are enough, since everything already touches and nothing has to fall.
    Tick(3);

    EXPECT_EQ(crateHears.contacts.size(), s.contacts);
    EXPECT_EQ(crateHears.triggers.size(), s.triggers);
    EXPECT_NEAR(Position(crate).y, 0.5f, 0.02f);
}

// Switching the ground renews its contact both times, 1 + 1 + 1 = 3, and leaves the trigger at 1;
// the zone does the reverse. A kinematic crate collides with neither static body, as Box2D needs a
// dynamic one in each pair, so only its return to dynamic counts: 1 + 1 = 2 of each.
INSTANTIATE_TEST_SUITE_P(
    Switches, BodyTypeSwitchTest,
    ::testing::Values(
        BodyTypeSwitch{"GroundStaticKinematicStatic", Switched::Ground, BodyType::Kinematic, 3, 1},
        BodyTypeSwitch{"CrateDynamicKinematicDynamic", Switched::Crate, BodyType::Kinematic, 2, 2},
        BodyTypeSwitch{"ZoneStaticKinematicStatic", Switched::Zone, BodyType::Kinematic, 1, 3}),
    physics_test::ByName());

// A way to remove the ground and its exact reverse, as plain function pointers, which lambdas
// without captures convert to.
struct TakeOut {
    const char* name;
    void (*takeOut)(engine::BoxCollider&);
    void (*putBack)(engine::BoxCollider&);
};

void PrintTo(const TakeOut& c, std::ostream* out) {
    *out << c.name;
}

class GroundTakenOut : public PhysicsTest, public ::testing::WithParamInterface<TakeOut> {};

TEST_P(GroundTakenOut, LetsTheCrateFallThroughUntilPutBack) {
    engine::BoxCollider& ground = Ground();
    GetParam().takeOut(ground);
    engine::PhysicsBody& falling = Crate({0, 2}, "Falling");
    Tick(60);
    // Having started at 2, the crate can be this low only if nothing stopped it at the ground's
    // surface.
    EXPECT_LT(Position(falling).y, -2.0f);

    GetParam().putBack(ground);
    // A second crate at x = 5, because the first is already below the ground and could not land on
    // it any more.
    engine::PhysicsBody& landing = Crate({5, 2}, "Landing");
    Tick(90);
    EXPECT_NEAR(Position(landing).y, 0.5f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GroundTakenOut,
    ::testing::Values(TakeOut{"ColliderDisabled",
                              [](engine::BoxCollider& c) { c.SetEnabled(false); },
                              [](engine::BoxCollider& c) { c.SetEnabled(true); }},
                      TakeOut{"ObjectDeactivated",
                              [](engine::BoxCollider& c) { c.sceneObject().SetActive(false); },
                              [](engine::BoxCollider& c) { c.sceneObject().SetActive(true); }}),
    physics_test::ByName());

// A change of shape rebuilds only the pieces that changed: a crate resting on a piece that
// stayed the same hears nothing new.
struct Reshape {
    const char* name;
    // The outline given to SetPoints, the piece that the crate rests on.
    std::vector<glm::vec2> under;
    // The single outline given to SetPaths, far to the right of the crate.
    std::vector<glm::vec2> aside;
    // The total including the first landing, so 1 means that the reshaping was not heard at all.
    std::size_t contactsHeard;
};

void PrintTo(const Reshape& c, std::ostream* out) {
    *out << c.name;
}

// A slab one unit thick with its top at y = 0, wound counter-clockwise as long as left is less
// than right.
std::vector<glm::vec2> Slab(float left, float right) {
    return {{left, -1.0f}, {right, -1.0f}, {right, 0.0f}, {left, 0.0f}};
}

class ReshapedGround : public PhysicsTest, public ::testing::WithParamInterface<Reshape> {};

TEST_P(ReshapedGround, ReReportsOnlyWhatTouchesAChangedPiece) {
    auto& ground = Place("Ground", {0, 0}).AddComponent<engine::PolygonCollider>();
    ground.SetPoints(Slab(-2.0f, 2.0f));
    ground.SetPaths({Slab(6.0f, 8.0f)});
    auto& crateHears = Crate({0.0f, 0.6f}).sceneObject().AddComponent<Listener>();
    Tick(60);
    ASSERT_EQ(crateHears.contacts.size(), 1u);

    // Both setters are called in every row, even with equal outlines, so a piece can count as
    // unchanged only by comparison with the shape it had.
    ground.SetPoints(GetParam().under);
    ground.SetPaths({GetParam().aside});
    Tick(2);
    EXPECT_EQ(crateHears.contacts.size(), GetParam().contactsHeard);
}

// Slab(-2, 3) still supports the crate exactly as before, but it is a different outline, so its
// piece is rebuilt and the contact is reported again: 1 + 1 = 2. Widening the far slab from 8 to 9
// leaves the count at 1.
INSTANTIATE_TEST_SUITE_P(
    Changes, ReshapedGround,
    ::testing::Values(Reshape{"SameOutlinesAgain", Slab(-2.0f, 2.0f), Slab(6.0f, 8.0f), 1},
                      Reshape{"OtherPieceMoved", Slab(-2.0f, 2.0f), Slab(6.0f, 9.0f), 1},
                      Reshape{"PieceUnderneathChanged", Slab(-2.0f, 3.0f), Slab(6.0f, 8.0f), 2}),
    physics_test::ByName());

// Destroys its own object on the first contact.
class SelfDestructor : public engine::Behaviour {
public:
    // Destroys the object while its contact is still being handed out, with a second behaviour on
    // the same object perhaps yet to be called.
    void OnContactEnter(const engine::Contact&) override { engine::Destroy(sceneObject()); }
};

class Counter : public engine::Behaviour {
public:
    // Points to a counter outside the component, because the component goes away with its object
    // and the count is read afterwards. It must be set before a contact comes, as OnContactEnter
    // does not check for null.
    int* heard = nullptr;
    void OnContactEnter(const engine::Contact&) override { ++*heard; }
};

TEST_F(ContactTest, ABehaviourOnAnObjectDestroyedMidDispatchHearsNothingMore) {
    Ground();
    engine::PhysicsBody& crate = Crate({0, 2});
    // Added before Counter, so that the object is already being destroyed when Counter's turn
    // would come.
    crate.sceneObject().AddComponent<SelfDestructor>();
    int heard = 0;
    crate.sceneObject().AddComponent<Counter>().heard = &heard;
    // Tells whether the object still exists without keeping it alive; the crate reference must not
    // be used after the Tick.
    engine::Ref<engine::SceneObject> alive(&crate.sceneObject());
    Tick(90);
    // Shows that the contact took place. Without this check, a crate that never landed would also
    // leave heard at 0.
    EXPECT_FALSE(alive) << "the contact came";
    EXPECT_EQ(heard, 0);
}

}  // namespace
