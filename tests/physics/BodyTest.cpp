// Bodies weigh what they are asked to, catch bullets, and keep their transforms in step.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <gmock/gmock.h>

#include <functional>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/app/EngineComponents.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TemplateLoader.h"
#include "physics/PhysicsFixture.h"

namespace {

using engine::BodyType;
using engine::SceneObject;
using physics_test::PhysicsTest;

// Two steps around the first Tick: build adds the shapes before it, and afterwards changes
// something once the Box2D body exists. The mass asked for must survive both.
struct MassCase {
    const char* name;
    std::function<void(SceneObject&)> build;
    std::function<void(SceneObject&)> afterwards;
};

// Gives GoogleTest a readable value in place of the bytes of two std::function objects.
void PrintTo(const MassCase& c, std::ostream* out) {
    *out << c.name;
}

void Nothing(SceneObject&) {}

// The outline crosses itself at (1.5, 1) and forms two triangles of area 1.5 wound in opposite
// directions. Its signed area is 0 - 6 + 6 + 0 = 0, so a mass worked out from the plain outline
// would have nothing to scale.
const std::vector<glm::vec2> kSelfCrossing{{0, 0}, {3, 2}, {3, 0}, {0, 2}};

// The rows cover the ways Box2D arrives at a different mass by itself: fixtures added or removed,
// a change of body type, and fixed rotation each make it recompute the mass from the fixtures'
// densities, which would drop a value that had been set only once.
std::vector<MassCase> MassCases() {
    return {
        {"SmallBox",
         [](SceneObject& o) {
             o.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.1f});
         },
         Nothing},
        {"LargeCircle",
         [](SceneObject& o) { o.AddComponent<engine::CircleCollider>().SetRadius(3); }, Nothing},
        {"Capsule",
         [](SceneObject& o) {
             o.AddComponent<engine::CapsuleCollider>().SetSize({1, 4});
         },
         Nothing},
        {"SelfCrossingStroke",
         [](SceneObject& o) { o.AddComponent<engine::PolygonCollider>().SetPoints(kSelfCrossing); },
         Nothing},
        {"EdgesOnly",
         [](SceneObject& o) {
             // Edges have no area and give a Box2D body no mass, so no density could bring this
             // one to 35.
             o.AddComponent<engine::EdgeCollider>().SetPoints({{0, 0}, {2, 0}, {2, 1}});
         },
         Nothing},
        {"BoxPlusChildCircleOnAScaledObject",
         [](SceneObject& o) {
             // The uneven scale reaches the child as well: its local x of 1.5 puts the circle 3
             // units from the body's origin, and its shape is scaled by 2 and 0.5.
             o.transform().localScale = {2.0f, 0.5f, 1.0f};
             o.AddComponent<engine::BoxCollider>();
             SceneObject& child = SceneObject::Create("Knob", &o);
             child.transform().localPosition = {1.5f, 0.0f, 0.0f};
             child.AddComponent<engine::CircleCollider>();
         },
         Nothing},
        {"AfterRebuildingThePolygon",
         [](SceneObject& o) { o.AddComponent<engine::PolygonCollider>().SetPoints(kSelfCrossing); },
         [](SceneObject& o) {
             // The new triangle has an area of 4.5 where the two lobes before had 3 together, so a
             // mass that followed the area would grow by half.
             o.GetComponent<engine::PolygonCollider>()->SetPoints({{0, 0}, {9, 0}, {9, 1}});
         }},
        {"AfterKinematicAndBack", [](SceneObject& o) { o.AddComponent<engine::BoxCollider>(); },
         [](SceneObject& o) {
             auto* body = o.GetComponent<engine::PhysicsBody>();
             // A kinematic body has no mass in Box2D. Going back to dynamic has to restore the 35,
             // not what the fixtures would add up to.
             body->SetBodyType(BodyType::Kinematic);
             body->SetBodyType(BodyType::Dynamic);
         }},
        {"AfterFixingRotation", [](SceneObject& o) { o.AddComponent<engine::BoxCollider>(); },
         [](SceneObject& o) { o.GetComponent<engine::PhysicsBody>()->SetFixedRotation(true); }},
        {"AfterAColliderLeaves",
         [](SceneObject& o) {
             o.AddComponent<engine::BoxCollider>();
             o.AddComponent<engine::CircleCollider>();
         },
         [](SceneObject& o) { o.GetComponent<engine::CircleCollider>()->SetEnabled(false); }},
    };
}

class MassTest : public PhysicsTest, public ::testing::WithParamInterface<MassCase> {};

// The mass is set while the body has no collider at all, so it has to be remembered and applied
// when the shapes arrive.
TEST_P(MassTest, WeighsWhatItIsAskedForWhateverItsShapes) {
    SceneObject& object = Place("Line", {0, 5});
    auto& body = object.AddComponent<engine::PhysicsBody>();
    body.SetMass(35.0f);
    GetParam().build(object);
    Tick();
    GetParam().afterwards(object);
    // Read with no Tick after the change, then again after one: the mass has to be right at once
    // and must not be undone by the next step.
    EXPECT_NEAR(body.box2dBody()->GetMass(), 35.0f, 1e-3f);
    Tick();
    EXPECT_NEAR(body.box2dBody()->GetMass(), 35.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MassTest, ::testing::ValuesIn(MassCases()),
                         physics_test::ByName());

// Both bodies are dynamic, and between two such bodies Box2D does continuous collision only if one
// of them is a bullet. Without SetBullet the ball could be left of the line in one step and right
// of it in the next.
TEST_F(PhysicsTest, ABulletBallIsStoppedByAThinDynamicLine) {
    SceneObject& line = Place("Line", {0, 0});
    auto& lineBody = line.AddComponent<engine::PhysicsBody>();
    lineBody.SetGravityScale(0);
    lineBody.SetMass(5);
    line.AddComponent<engine::BoxCollider>().SetSize({0.04f, 3.0f});
    SceneObject& ball = Place("Bullet", {-3, 0});
    auto& ballBody = ball.AddComponent<engine::PhysicsBody>();
    ballBody.SetGravityScale(0);
    ballBody.SetMass(0.1f);
    ballBody.SetBullet(true);
    ball.AddComponent<engine::CircleCollider>().SetRadius(0.05f);
    // The ball overlaps the line for only 0.04 + 0.1 = 0.14 units of travel, about 1.3 ms at this
    // speed, so ordinary steps would easily jump over it.
    ballBody.SetVelocity({110, 0});
    Tick(20);
    // Compared with the line's present position, not with 0, because the line is free to move and
    // the hit pushes it along.
    EXPECT_LT(Position(ballBody).x, Position(lineBody).x);
}

// The pose is applied to the body's object, and both points are in world coordinates. The outside
// point catches a collider that was left unposed or given the wrong size.
struct PlacementCase {
    const char* name;
    void (*poseOwner)(engine::Transform&);
    glm::vec2 inside;
    glm::vec2 outside;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

void AsPlaced(engine::Transform&) {}
void QuarterTurnAboutZ(engine::Transform& owner) {
    owner.SetLocalEulerAngles({0, 0, 90});
}
void ScaledTwice(engine::Transform& owner) {
    owner.localScale = {2, 2, 1};
}
// Seen along z, a half turn about y sends x to -x. A Box2D body has just an angle about z, so this
// mirroring has to go into the shape itself.
void HalfTurnAboutY(engine::Transform& owner) {
    owner.SetLocalEulerAngles({0, 180, 0});
}

class PlacementTest : public PhysicsTest, public ::testing::WithParamInterface<PlacementCase> {};

// A 1 x 0.5 box on a child at x = 2 of the body's object lands where the transforms put it.
TEST_P(PlacementTest, AChildColliderSitsWhereItsTransformSaysRelativeToTheBody) {
    // The pose is set before the body and the collider are added, so both are created from a
    // transform that is already turned or scaled.
    SceneObject& owner = Place("Owner", {0, 0});
    GetParam().poseOwner(owner.transform());
    // Kinematic, so that gravity cannot move the box away from the points being tested.
    owner.AddComponent<engine::PhysicsBody>().SetBodyType(BodyType::Kinematic);
    SceneObject& part = Place("Part", {2, 0}, &owner);
    auto& box = part.AddComponent<engine::BoxCollider>();
    box.SetSize({1.0f, 0.5f});
    // No Tick comes before the query, so it must already see the collider just added. ElementsAre
    // also demands that the box is found exactly once.
    EXPECT_THAT(engine::Physics2D::OverlapPoint(GetParam().inside), ::testing::ElementsAre(&box));
    EXPECT_TRUE(engine::Physics2D::OverlapPoint(GetParam().outside).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Poses, PlacementTest,
    ::testing::Values(
        PlacementCase{"AsPlaced", AsPlaced, {2.4f, 0.2f}, {2.0f, 0.4f}},
        PlacementCase{"QuarterTurnAboutZ", QuarterTurnAboutZ, {-0.2f, 2.4f}, {2.0f, 0.0f}},
        PlacementCase{"ScaledTwice", ScaledTwice, {4.9f, 0.4f}, {2.0f, 0.0f}},
        PlacementCase{"MirroredByHalfTurnAboutY", HalfTurnAboutY, {-2.4f, 0.2f}, {2.0f, 0.0f}}),
    physics_test::ByName());

// A Box2D body holds x, y and one angle. Depth and the turn about y exist only in the transform,
// so writing the simulated pose back must leave them alone.
TEST_F(PhysicsTest, AFallingMirroredBodyKeepsItsDepthAndMirroringAndFollowsCodeThatMovesIt) {
    SceneObject& crate = Place("Crate", {0, 10});
    crate.transform().localPosition.z = 3.0f;
    crate.transform().SetLocalEulerAngles({0, 180, 0});
    auto& body = crate.AddComponent<engine::PhysicsBody>();
    crate.AddComponent<engine::BoxCollider>();
    Tick(30);
    const glm::vec3 fallen = crate.transform().position();
    EXPECT_LT(fallen.y, 9.0f);
    EXPECT_FLOAT_EQ(fallen.z, 3.0f);
    // The x part of the first column is the cosine of the half turn, -1; it would be positive if
    // the write-back had rebuilt the rotation from the body's angle alone.
    EXPECT_LT(crate.transform().LocalToWorld()[0][0], 0.0f) << "still mirrored";

    // The other direction: a transform changed by code between steps has to move the body, and
    // must not be overwritten by the body's old pose.
    crate.transform().localPosition = {5.0f, 20.0f, 3.0f};
    Tick();
    const b2Vec2 there = body.box2dBody()->GetPosition();
    EXPECT_NEAR(there.x, 5.0f, 1e-3f);
    // Much looser than for x, since gravity acts during that same Tick.
    EXPECT_NEAR(there.y, 20.0f, 0.5f);
}

TEST_F(PhysicsTest, TemplatesNameBodyAndColliderFields) {
    // Comes before the text is built, because the components in it are given by type name.
    engine::RegisterEngineComponents();
    engine::TemplateLoadResult loaded = engine::BuildTemplateFromText(
        R"({"name": "Sign", "position": [0, 1, 0], "components": [
              {"type": "PhysicsBody", "bodyType": "Kinematic", "mass": 35, "gravityScale": 0,
               "isBullet": true, "fixedRotation": true, "linearDrag": 0.5, "angularDrag": 1,
               "velocity": [1, 0], "angularVelocity": 0},
              {"type": "BoxCollider", "size": [2, 1], "edgeRadius": 0, "isTrigger": true,
               "friction": 0.7, "bounciness": 0.2, "offset": [0, 0]},
              {"type": "CompositeCollider", "isTrigger": true}],
            "children": [
              {"name": "Post", "components": [
                {"type": "CapsuleCollider", "size": [0.2, 2], "direction": "Vertical"},
                {"type": "CircleCollider", "radius": 0.3},
                {"type": "EdgeCollider", "points": [[0, 0], [1, 0]]},
                {"type": "PolygonCollider", "points": [[0, 0], [1, 0], [0, 1]],
                 "paths": [[[2, 2], [3, 2], [2, 3]]]}]}]})",
        "Sign.json");
    // Stops the test before loaded.root is dereferenced. The message is evaluated only on failure,
    // so errors[0] is never read from an empty list.
    ASSERT_TRUE(loaded.errors.empty()) << loaded.errors[0];
    SceneObject& sign = engine::Instantiate(*loaded.root);
    const auto* body = sign.GetComponent<engine::PhysicsBody>();
    // No Tick has run since Instantiate, so the Box2D body has to exist as soon as the instance
    // does.
    ASSERT_NE(body->box2dBody(), nullptr);
    EXPECT_EQ(body->box2dBody()->GetType(), b2_kinematicBody);
    EXPECT_TRUE(body->box2dBody()->IsBullet());
    EXPECT_FLOAT_EQ(body->box2dBody()->GetLinearVelocity().x, 1.0f);
    const auto* box = sign.GetComponent<engine::BoxCollider>();
    ASSERT_EQ(box->shapeCount(), 1u);
    EXPECT_TRUE(box->fixtures()[0]->IsSensor());
    EXPECT_FLOAT_EQ(box->fixtures()[0]->GetFriction(), 0.7f);
    // The sign stands at (0, 1) with a 2 x 1 box, so it covers x -1 to 1 and y 0.5 to 1.5: the
    // first point is just inside a corner, the second 0.1 beyond the right side.
    EXPECT_TRUE(box->OverlapPoint({0.9f, 1.4f}));
    EXPECT_FALSE(box->OverlapPoint({1.1f, 1.0f}));
    // The sign's box and the four colliders on its child Post. The composite is not counted, and
    // the polygon counts once although it has two outlines.
    EXPECT_EQ(body->colliders().size(), 5u);
    // The four colliders on Post do not ask to be triggers themselves, so for them the value can
    // come only from the composite on the parent.
    for (const auto* collider : body->colliders()) {
        EXPECT_TRUE(collider->isTrigger()) << "the composite switches them all";
    }
}

TEST_F(PhysicsTest, GravityReadsWhatAFreeBodyFallsWithBeforeAndAfterThePhysicsExists) {
    // Read before this test creates a body, to be compared below with the value read after a step.
    const glm::vec2 before = engine::Physics2D::gravity();
    engine::PhysicsBody& crate = Crate({0.0f, 10.0f});
    // Drag would shrink the velocity within the step, and dividing by the step's length would then
    // give less than g.
    crate.SetLinearDrag(0.0f);
    Tick();
    // Box2D integrates velocity first: after one step a body at rest moves at g * dt.
    const glm::vec2 fallen = crate.velocity() / engine::Time::deltaTime();
    // Both readings are compared in one go, so a failure prints the earlier and the later value
    // together.
    EXPECT_EQ(std::make_pair(before, engine::Physics2D::gravity()),
              std::make_pair(glm::vec2(0.0f, -9.81f), glm::vec2(0.0f, -9.81f)));
    EXPECT_NEAR(glm::distance(fallen, engine::Physics2D::gravity()), 0.0f, 1e-3f);
}

}  // namespace
