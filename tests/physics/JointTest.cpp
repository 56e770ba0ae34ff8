// Joints hold what they join, and never outlive either body: whatever goes first, no joint is
// left dangling and the run goes on.
#include <box2d/b2_world.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include <glm/geometric.hpp>

#include "engine/EngineTestSupport.h"
#include "engine/core/World.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsWorld.h"
#include "physics/PhysicsFixture.h"

namespace {

using engine_test::PrintTo;

using engine::BodyType;
using engine::SceneObject;
using physics_test::ByName;
using physics_test::Listener;
using physics_test::PhysicsTest;

// The world point that the joints hang from; the balls are placed relative to it.
constexpr glm::vec2 kPivot{0.0f, 5.0f};
constexpr float kArm = 2.0f;
// The solver corrects joints step by step, so lengths are compared to within 2 cm and not exactly.
constexpr float kArmTolerance = 0.02f;

class JointTest : public PhysicsTest {
protected:
    // A dynamic ball of radius 0.25 at `at`.
    static engine::PhysicsBody& Ball(glm::vec2 at, const std::string& name = "Ball") {
        SceneObject& object = Place(name, at);
        auto& body = object.AddComponent<engine::PhysicsBody>();
        object.AddComponent<engine::CircleCollider>().SetRadius(0.25f);
        return body;
    }

    // Asks the Box2D world itself, so a joint that a component has forgotten but Box2D still holds
    // is counted. The physics world must exist already, as the result of Find is dereferenced.
    int JointCount() { return engine::PhysicsWorld::Find(app_.world())->box2d().GetJointCount(); }
};

TEST_F(JointTest, AHingedBallSwingsUnderGravityThroughTheBottomAndKeepsItsArm) {
    engine::PhysicsBody& ball = Ball(kPivot + glm::vec2(kArm, 0.0f));
    // No body is connected, so the ball hangs from the world. The anchor is in the ball's
    // coordinates: (2, 5) plus (-2, 0) is the pivot (0, 5).
    ball.sceneObject().AddComponent<engine::RevoluteJoint>().SetAnchor({-kArm, 0.0f});
    float worstArm = 0.0f;
    // The ball starts at x = 2 and the bottom is at x = 0, so a value below -0.5 shows that it
    // swung through to the other side.
    float leftmost = kArm;
    for (int tick = 0; tick < 90; ++tick) {
        Tick();
        const glm::vec2 at = Position(ball);
        // The arm is measured on each tick and the worst is kept, so a joint that stretches in
        // mid-swing and recovers by the end still fails.
        worstArm = std::max(worstArm, std::abs(glm::distance(at, kPivot) - kArm));
        leftmost = std::min(leftmost, at.x);
    }
    // A 2 m pendulum takes 0.7 s to reach the bottom: in 1.5 s it is well past it.
    EXPECT_THAT(std::make_pair(worstArm, leftmost),
                ::testing::Pair(::testing::Lt(kArmTolerance), ::testing::Lt(-0.5f)));
}

// Distances are in metres straight down from the pivot: where the ball starts, the length asked
// for, and where it must end.
struct RopeCase {
    const char* name;
    float startBelow;
    float length;
    bool rope;
    bool autoConfigure;
    float endsBelow;
};

class RopeTest : public JointTest, public ::testing::WithParamInterface<RopeCase> {};

TEST_P(RopeTest, AHangingBallEndsWhereItsDistanceJointHoldsIt) {
    const RopeCase& c = GetParam();
    engine::PhysicsBody& ball = Ball(kPivot - glm::vec2(0.0f, c.startBelow));
    auto& joint = ball.sceneObject().AddComponent<engine::DistanceJoint>();
    // With no connected body this is a point in the world, so the ball hangs straight below it.
    joint.SetConnectedAnchor(kPivot);
    joint.SetLength(c.length);
    joint.SetRope(c.rope);
    // When on, the length is measured from where the ball is placed, so the 7 set in the last case
    // must give way to the placed 2.
    joint.SetAutoConfigure(c.autoConfigure);
    // Two seconds, enough for the slack rope's ball to fall its 2 m and settle.
    Tick(120);
    EXPECT_NEAR(kPivot.y - Position(ball).y, c.endsBelow, kArmTolerance);
}

// The first two cases differ in the rope flag alone. Both start 1 m down and end 3 m down, but the
// rope gets there by falling and the rod by pushing the ball away.
INSTANTIATE_TEST_SUITE_P(
    Lengths, RopeTest,
    ::testing::Values(RopeCase{"SlackRopeFallsToItsLength", 1, 3, true, false, 3},
                      RopeCase{"RodPushesOutToItsLength", 1, 3, false, false, 3},
                      RopeCase{"MeasuredRopeKeepsThePlacedLength", 2, 7, true, true, 2}),
    ByName{});

TEST_F(JointTest, AWeldHoldsTwoBodiesTogetherThroughAKick) {
    engine::PhysicsBody& base = Crate({0.0f, 5.0f}, "Base");
    engine::PhysicsBody& arm = Crate({1.0f, 5.0f}, "Arm");
    arm.sceneObject().AddComponent<engine::WeldJoint>().SetConnectedBody(&base);
    // The tick lets the weld form while the crates stand 1 m apart and unturned. Kicked before
    // that, the arm could have moved away from the pose the weld should keep.
    Tick();
    arm.SetVelocity({6.0f, 4.0f});
    arm.SetAngularVelocity(-400.0f);
    Tick(45);
    // There is no ground and the pair falls freely, so position and turn are compared between the
    // two crates and not with fixed values.
    const glm::vec2 offset = Position(arm) - Position(base);
    const float turn = arm.transform().rotation().z - base.transform().rotation().z;
    // The pair spins as one: the arm stays 1 m from the base, turned as the base is.
    EXPECT_THAT(std::make_pair(glm::length(offset), std::abs(turn)),
                ::testing::Pair(::testing::FloatNear(1.0f, kArmTolerance), ::testing::Lt(0.02f)));
}

// A ball hinged 2 m below a static anchor object, over the ground. Public: the cases act on it.
class HingeTest : public JointTest {
public:
    using JointTest::Tick;

    // Members are initialised in the order they are declared, and joint and listener are made from
    // ball, so ball must stay declared before them.
    HingeTest()
        : anchor(Place("Anchor", kPivot)),
          ball(Ball(kPivot - glm::vec2(0.0f, kArm))),
          joint(ball.sceneObject().AddComponent<engine::RevoluteJoint>()),
          listener(ball.sceneObject().AddComponent<Listener>()) {
        anchor.AddComponent<engine::PhysicsBody>().SetBodyType(BodyType::Static);
        Ground();
        joint.SetConnectedBody(anchor.GetComponent<engine::PhysicsBody>());
        // The first tick makes the joint, so each test starts from a ball that is already held.
        Tick();
    }

    SceneObject& anchor;
    engine::PhysicsBody& ball;
    engine::RevoluteJoint& joint;
    // Records the ball's contacts, which is how a test sees that the ball has landed.
    Listener& listener;
};

struct GoneCase {
    const char* name;
    std::function<void(HingeTest&)> act;
    // The ball itself goes: nothing of it is left to look at.
    bool ballGoes = false;
};

class JointGoneTest : public HingeTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(JointGoneTest, NoJointIsLeftAndTheBallFallsOntoTheGround) {
    // Without this, a joint that was never made would pass as one that was removed.
    ASSERT_TRUE(joint.IsConnected());
    // The fixture's own references dangle once their component is destroyed. These handles test
    // false instead, so they can be read after the case has acted.
    engine::Ref<engine::RevoluteJoint> held(&joint);
    engine::Ref<Listener> ears(&listener);
    GetParam().act(*this);
    Tick(90);
    const bool connected = held && held->IsConnected();
    // A ball still held 2 m below the pivot does not reach the ground, so a contact shows that it
    // was let go.
    const bool landed = ears && !ears->contacts.empty();
    // When the ball itself goes, no landing may be recorded: its listener is gone, or its body is
    // disabled and touches nothing.
    EXPECT_THAT(std::make_tuple(JointCount(), connected, landed),
                ::testing::FieldsAre(0, false, !GetParam().ballGoes));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, JointGoneTest,
    ::testing::Values(
        GoneCase{"AnchorObjectDestroyed", [](HingeTest& hinge) { engine::Destroy(hinge.anchor); }},
        GoneCase{"AnchorBodyDestroyed",
                 [](HingeTest& hinge) {
                     // Destroys the body alone; the object that carried it stays in the scene.
                     engine::Destroy(*hinge.anchor.GetComponent<engine::PhysicsBody>());
                 }},
        GoneCase{"AnchorDeactivated", [](HingeTest& hinge) { hinge.anchor.SetActive(false); }},
        GoneCase{"AnchorBodyDisabled",
                 [](HingeTest& hinge) {
                     hinge.anchor.GetComponent<engine::PhysicsBody>()->SetEnabled(false);
                 }},
        GoneCase{"JointDisabled", [](HingeTest& hinge) { hinge.joint.SetEnabled(false); }},
        GoneCase{"JointDestroyed", [](HingeTest& hinge) { engine::Destroy(hinge.joint); }},
        GoneCase{"BallBodyDisabled", [](HingeTest& hinge) { hinge.ball.SetEnabled(false); }, true},
        GoneCase{"BallDestroyed",
                 [](HingeTest& hinge) { engine::Destroy(hinge.ball.sceneObject()); }, true},
        GoneCase{"BallAndAnchorDestroyedTogether",
                 [](HingeTest& hinge) {
                     // Both go between the same two ticks, so the joint loses both of its ends at
                     // once.
                     engine::Destroy(hinge.anchor);
                     engine::Destroy(hinge.ball.sceneObject());
                 },
                 true}),
    ByName{});

struct ComeBackCase {
    const char* name;
    // Called with false to take the joint away and with true to bring it back.
    std::function<void(HingeTest&, bool on)> toggle;
};

class JointComesBackTest : public HingeTest, public ::testing::WithParamInterface<ComeBackCase> {};

TEST_P(JointComesBackTest, TheJointReturnsWithItsRestPoseAndHoldsTheBallAgain) {
    // The sideways speed carries a ball that was let go about half a metre in 10 ticks, to more
    // than 2.06 m from the pivot. A joint that took that as its new rest pose would miss the 0.05
    // tolerance around 2 m.
    ball.SetVelocity({3.0f, 0.0f});
    GetParam().toggle(*this, false);
    Tick(10);
    // Read before the joint is switched on again, since it must be seen to have gone in between.
    const bool goneWhileOff = !joint.IsConnected();
    GetParam().toggle(*this, true);
    // A second for the joint to pull the ball back to its old distance.
    Tick(60);
    EXPECT_THAT(
        std::make_tuple(goneWhileOff, joint.IsConnected(), glm::distance(Position(ball), kPivot)),
        ::testing::FieldsAre(true, true, ::testing::FloatNear(kArm, 0.05f)));
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, JointComesBackTest,
    ::testing::Values(ComeBackCase{"JointDisabledThenEnabled",
                                   [](HingeTest& hinge, bool on) { hinge.joint.SetEnabled(on); }},
                      ComeBackCase{"AnchorDeactivatedThenReactivated",
                                   [](HingeTest& hinge, bool on) { hinge.anchor.SetActive(on); }},
                      ComeBackCase{"BallBodyDisabledThenEnabled",
                                   [](HingeTest& hinge, bool on) { hinge.ball.SetEnabled(on); }}),
    ByName{});

// A change made to a living joint or its bodies that must not cost the joint.
struct KeptCase {
    const char* name;
    std::function<void(HingeTest&)> change;
};

class JointKeptTest : public HingeTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(JointKeptTest, TheJointSurvivesAndStillHoldsTheBall) {
    GetParam().change(*this);
    // The push comes after the change, so a joint that reports itself connected but no longer
    // holds lets the ball fly off.
    ball.SetVelocity({4.0f, 0.0f});
    Tick(60);
    EXPECT_THAT(std::make_pair(joint.IsConnected(), glm::distance(Position(ball), kPivot)),
                ::testing::Pair(true, ::testing::FloatNear(kArm, 0.05f)));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, JointKeptTest,
    ::testing::Values(
        KeptCase{"BallTurnedKinematicAndBack",
                 [](HingeTest& hinge) {
                     hinge.ball.SetBodyType(BodyType::Kinematic);
                     // The tick makes the simulation run with a kinematic ball, so the joint has
                     // to last through a step between two bodies that do not respond to forces.
                     hinge.Tick();
                     hinge.ball.SetBodyType(BodyType::Dynamic);
                 }},
        KeptCase{"AnchorTurnedDynamicAndBack",
                 [](HingeTest& hinge) {
                     auto* body = hinge.anchor.GetComponent<engine::PhysicsBody>();
                     // Here there is no tick in between: the anchor is static again before the
                     // next step and must not have moved.
                     body->SetBodyType(BodyType::Dynamic);
                     body->SetBodyType(BodyType::Static);
                 }},
        KeptCase{"BallColliderRebuilt",
                 [](HingeTest& hinge) {
                     // Changes the radius from 0.25 to 0.4, so the ball's shape is replaced while
                     // its body and joint carry on.
                     hinge.ball.sceneObject().GetComponent<engine::CircleCollider>()->SetRadius(
                         0.4f);
                 }},
        KeptCase{"BallMassChanged", [](HingeTest& hinge) { hinge.ball.SetMass(5.0f); }},
        KeptCase{"MotorAndLimitsTunedOnTheLivingJoint",
                 [](HingeTest& hinge) {
                     // The limits are set before they are switched on, and the range from -30 to
                     // 30 contains the untouched joint's angle of 0, so enabling them does not
                     // throw the ball.
                     hinge.joint.SetLimits(-30.0f, 30.0f);
                     hinge.joint.SetUseLimits(true);
                     hinge.joint.SetMaxMotorTorque(10.0f);
                     hinge.joint.SetMotorSpeed(90.0f);
                     hinge.joint.SetUseMotor(true);
                 }}),
    ByName{});

TEST_F(HingeTest, ADestroyedAnchorStaysGoneAndTheJointReportsNone) {
    engine::Destroy(anchor);
    // Thirty ticks show that the joint does not come back, unlike the joints of an anchor that is
    // just deactivated.
    Tick(30);
    // Both pointers must read as null, so that a caller can test them and is not handed the
    // address of a destroyed object.
    EXPECT_THAT(std::make_tuple(joint.IsConnected(), joint.box2dJoint() == nullptr,
                                joint.connectedBody() == nullptr),
                ::testing::FieldsAre(false, true, true));
}

}  // namespace
