// Joints as templates write them: each type from its fields, references between objects of one
// template that survive Instantiate, and bad values that give an error instead of a joint.
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

#include <gmock/gmock.h>

#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/EngineTestSupport.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TemplateLoader.h"
#include "physics/PhysicsFixture.h"

namespace {

using engine_test::PrintTo;

using engine::SceneObject;
using physics_test::ByName;
using physics_test::PhysicsTest;

// A swing: a static anchor and, listed before it, a ball whose hinge (listed before its body)
// hangs it 2 m to the right of the anchor. `joint` is the hinge's JSON.
std::string Swing(const std::string& joint) {
    // The joint text must be one complete JSON object, since the comma after it is added here. It
    // becomes component 0 of child 0, and the path expected in the load error test depends on that
    // position.
    return R"({"name": "Swing", "children": [
        {"name": "Ball", "position": [2, 5, 0], "components": [)" +
           joint + R"(,
            {"type": "PhysicsBody"}, {"type": "CircleCollider", "radius": 0.25}]},
        {"name": "Anchor", "position": [0, 5, 0], "components": [
            {"type": "PhysicsBody", "bodyType": "Static"}]}]})";
}

class JointTemplateTest : public PhysicsTest {
protected:
    // The component types are registered before a test can load a template that names them.
    JointTemplateTest() { engine::RegisterEngineComponents(); }

    static engine::TemplateLoadResult Load(const std::string& text) {
        // The second argument is the name that load errors carry; the last test of this file looks
        // for it.
        return engine::BuildTemplateFromText(text, "Swing.json");
    }

    static engine::Joint& JointOf(SceneObject& swing) {
        // Asks for the base class, so it works for whichever joint type the template holds. The
        // swing must have a Ball with a joint, as the result is dereferenced unchecked.
        return *swing.Find("Ball")->GetComponent<engine::Joint>();
    }
};

TEST_F(JointTemplateTest, EachCopyHangsOnItsOwnAnchorWhateverTheOrderOfCreation) {
    // The anchor is in the ball's own coordinates: the ball at (2, 5) plus (-2, 0) is (0, 5),
    // where the Anchor stands.
    engine::TemplateLoadResult loaded =
        Load(Swing(R"({"type": "RevoluteJoint", "connectedBody": "Anchor", "anchor": [-2, 0]})"));
    ASSERT_THAT(loaded.errors, ::testing::IsEmpty());
    SceneObject& first = engine::Instantiate(*loaded.root);
    SceneObject& second = engine::Instantiate(*loaded.root);
    // Moved before the first tick, so the second copy's anchor stands at (10, 5). A joint tied to
    // the other copy's anchor would fail the pointer comparison below.
    second.transform().localPosition = {10.0f, 0.0f, 0.0f};
    Tick(60);
    for (SceneObject* swing : {&first, &second}) {
        const engine::Joint& joint = JointOf(*swing);
        const glm::vec2 pivot =
            Position(*swing->Find("Anchor")->GetComponent<engine::PhysicsBody>());
        // The three results are compared as one tuple, so a failure shows all of them together.
        // The ball must still be 2 m from its own anchor after a second of swinging.
        EXPECT_THAT(std::make_tuple(joint.IsConnected(),
                                    joint.connectedBody() ==
                                        swing->Find("Anchor")->GetComponent<engine::PhysicsBody>(),
                                    glm::distance(Position(joint), pivot)),
                    ::testing::FieldsAre(true, true, ::testing::FloatNear(2.0f, 0.02f)))
            << swing->name;
    }
}

struct TypeCase {
    const char* name;
    // The JSON that Swing puts into the template; its type must match the cast made in the check
    // beside it.
    const char* joint;
    // Whether the Box2D joint carries what the fields asked for.
    std::function<bool(const b2Joint&)> carries;
};

// Takes the template helpers from one base and the parameter from the other.
class JointTypeTest : public JointTemplateTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(JointTypeTest, TheTemplateFieldsReachTheBox2DJoint) {
    engine::TemplateLoadResult loaded = Load(Swing(GetParam().joint));
    ASSERT_THAT(loaded.errors, ::testing::IsEmpty());
    SceneObject& swing = engine::Instantiate(*loaded.root);
    // The joint is looked up after a tick, when the physics world has had a chance to make it.
    Tick();
    const b2Joint* made = JointOf(swing).box2dJoint();
    // Fatal, because the check below dereferences the pointer.
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(GetParam().carries(*made));
}

INSTANTIATE_TEST_SUITE_P(
    Types, JointTypeTest,
    ::testing::Values(
        TypeCase{"RevoluteWithLimitsAndMotor",
                 R"({"type": "RevoluteJoint", "connectedBody": "Anchor", "anchor": [-2, 0],
                     "useLimits": true, "lowerAngle": -45, "upperAngle": 90,
                     "useMotor": true, "motorSpeed": 180, "maxMotorTorque": 50})",
                 [](const b2Joint& j) {
                     const auto& hinge = static_cast<const b2RevoluteJoint&>(j);
                     // Templates give angles in degrees and Box2D keeps radians, so 90 must arrive
                     // as about 1.571 and 180 as about 3.142. The small tolerance allows for float
                     // rounding in the conversion.
                     return hinge.IsLimitEnabled() && hinge.IsMotorEnabled() &&
                            std::abs(hinge.GetUpperLimit() - glm::radians(90.0f)) < 1e-5f &&
                            std::abs(hinge.GetMotorSpeed() - glm::radians(180.0f)) < 1e-5f;
                 }},
        TypeCase{"DistanceRope",
                 R"({"type": "DistanceJoint", "connectedBody": "Anchor", "length": 3,
                     "rope": true})",
                 [](const b2Joint& j) {
                     const auto& rope = static_cast<const b2DistanceJoint&>(j);
                     // A rope limits how far apart the ends may get, not how close, so the minimum
                     // must be next to nothing. It is not compared with 0, because Box2D keeps a
                     // minimum of one slop.
                     return rope.GetMaxLength() == 3.0f && rope.GetMinLength() < 0.01f;
                 }},
        TypeCase{"SoftWeld",
                 R"({"type": "WeldJoint", "connectedBody": "Anchor", "frequency": 2,
                     "dampingRatio": 0.5})",
                 [](const b2Joint& j) {
                     // In Box2D a weld with zero stiffness is rigid, so a positive value shows
                     // that the frequency was converted and passed on.
                     return static_cast<const b2WeldJoint&>(j).GetStiffness() > 0.0f;
                 }},
        TypeCase{"WheelWithMotor",
                 R"({"type": "WheelJoint", "connectedBody": "Anchor", "axis": [0, 1],
                     "useMotor": true, "motorSpeed": -360, "maxMotorTorque": 20})",
                 [](const b2Joint& j) {
                     const auto& wheel = static_cast<const b2WheelJoint&>(j);
                     // The template gives no frequency, so the stiffness has to come from the
                     // component's default. Neither body in the swing is turned, so the axis (0,
                     // 1) keeps y = 1 in body coordinates.
                     return wheel.IsMotorEnabled() && wheel.GetStiffness() > 0.0f &&
                            std::abs(wheel.GetLocalAxisA().y - 1.0f) < 1e-5f;
                 }}),
    ByName{});

// A joint whose JSON loads without an error but whose values cannot make a joint.
struct BadCase {
    const char* name;
    const char* joint;
};

class BadJointTest : public JointTemplateTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadJointTest, LogsOneErrorNamingTheObjectMakesNoJointAndTheRunGoesOn) {
    engine::TemplateLoadResult loaded = Load(Swing(GetParam().joint));
    ASSERT_THAT(loaded.errors, ::testing::IsEmpty());
    // Capturing starts after loading, so the count covers instantiation and the run alone.
    engine::LogCapture log;
    SceneObject& swing = engine::Instantiate(*loaded.root);
    // Thirty ticks and exactly one error: a joint that tried again and complained on each tick
    // would fail.
    Tick(30);
    EXPECT_THAT(std::make_tuple(JointOf(swing).IsConnected(), log.Count(engine::LogLevel::Error),
                                log.Contains("'Ball'", engine::LogLevel::Error)),
                ::testing::FieldsAre(false, 1, true));
}

// Apart from the last case, no connectedBody is given, so the one error expected comes from the
// bad value and not from a failed reference. The last case names the ball, which is the joint's
// own body.
INSTANTIATE_TEST_SUITE_P(
    Values, BadJointTest,
    ::testing::Values(
        BadCase{"LowerLimitAboveUpper",
                R"({"type": "RevoluteJoint", "useLimits": true, "lowerAngle": 30,
                    "upperAngle": -30})"},
        BadCase{"NegativeMotorTorque", R"({"type": "RevoluteJoint", "maxMotorTorque": -1})"},
        BadCase{"ZeroLength", R"({"type": "DistanceJoint", "length": 0})"},
        BadCase{"NegativeFrequency", R"({"type": "WeldJoint", "frequency": -2})"},
        BadCase{"ZeroAxis", R"({"type": "WheelJoint", "axis": [0, 0]})"},
        BadCase{"WheelLimitsReversed",
                R"({"type": "WheelJoint", "lowerTranslation": 1, "upperTranslation": -1})"},
        BadCase{"ConnectedToItsOwnBody", R"({"type": "RevoluteJoint", "connectedBody": "Ball"})"}),
    ByName{});

TEST_F(JointTemplateTest, AJointWithoutABodyLogsOneErrorAndMakesNone) {
    engine::LogCapture log;
    // The object gets a joint but no PhysicsBody, so there is nothing for the joint to hold.
    auto& joint = Place("Loose", {0.0f, 0.0f}).AddComponent<engine::RevoluteJoint>();
    Tick(10);
    EXPECT_THAT(std::make_pair(joint.IsConnected(), log.Count(engine::LogLevel::Error)),
                ::testing::Pair(false, 1));
}

TEST_F(JointTemplateTest, AConnectedBodyThatIsNotOneIsALoadErrorNamingTheFieldsPath) {
    // A name that matches no object is caught while loading, unlike the bad values above, which
    // load and fail later.
    const engine::TemplateLoadResult loaded =
        Load(Swing(R"({"type": "RevoluteJoint", "connectedBody": "Nowhere"})"));
    // Fatal, because the next check reads the first error.
    ASSERT_THAT(loaded.errors, ::testing::SizeIs(1));
    EXPECT_THAT(loaded.errors[0],
                ::testing::AllOf(::testing::HasSubstr("Swing.json"),
                                 ::testing::HasSubstr("/children/0/components/0/connectedBody"),
                                 ::testing::HasSubstr("Nowhere")));
}

}  // namespace
