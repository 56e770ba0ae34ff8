// StateAnimator: named states that key the object's tree and start skeletal animations.
#include <gtest/gtest.h>

#include "anim/AnimFixture.h"
#include "engine/anim/SkeletalAnimator.h"
#include "engine/anim/StateAnimator.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TemplateLoader.h"

namespace {

using engine::StateAnimator;

// A stage that shakes its "Props" and flashes its "Flash" red when it fails; its hero waves.
constexpr const char* kStage = R"({
  "name": "Stage",
  "components": [
    {"type": "StateAnimator", "states": [
      {"name": "Fail", "curves": [
        {"target": "Props", "property": "position",
         "keys": [[0, 0, 0], [0.1, 0.5, 0], [0.2, 0, 0]]},
        {"target": "Props", "property": "rotation", "keys": [[0, 0], [0.2, 90]]},
        {"target": "Flash", "property": "color",
         "keys": [[0, "#E84A5F00"], [0.2, "#E84A5FFF"]]}]},
      {"name": "Pulse", "loop": true, "curves": [
        {"target": "Props", "property": "scale", "keys": [[0, 1, 1], [0.5, 2, 3], [1, 1, 1]]}]}
    ]}
  ],
  "children": [
    {"name": "Props", "position": [4, 5, 0]},
    {"name": "Flash", "components": [{"type": "ShapeRenderer"}]},
    {"name": "Hero", "components": [
      {"type": "SkeletalAnimator", "skeleton": "Tiny"},
      {"type": "StateAnimator", "defaultState": "Wave",
       "states": [{"name": "Wave", "animation": "raise", "track": 1, "loop": true}]}]}
  ]
})";

// Plays named states on a stage built from JSON and checks what they do to the objects below it.
// The fixture registers the components, writes the skeleton the hero needs, builds the template
// and instantiates it, in that order; tests then call Play, run ticks and read the targets. Curves
// act on transforms and colours, while the hero's state starts an animation on the
// SkeletalAnimator beside it. A second, parameterized test builds templates with one bad state
// each and never instantiates them.
class StateAnimatorTest : public testing::Test {
protected:
    StateAnimatorTest() {
        engine::RegisterEngineComponents();
        // Written first, because the hero in the template refers to this skeleton by name.
        folder_.Write("Tiny", anim_test::kTinySkeleton);
        auto built = engine::BuildTemplateFromText(kStage, "Stages/Test.json");
        // The message is evaluated on failure alone, so front() is not called on an empty list. A
        // fatal ASSERT cannot be used here, as it returns a value-less result, which a constructor
        // does not allow.
        EXPECT_TRUE(built.errors.empty()) << built.errors.front();
        template_ = std::move(built.root);
        stage_ = &engine::Instantiate(*template_);
    }
    StateAnimator& Animator() { return *stage_->GetComponent<StateAnimator>(); }
    engine::Transform& Props() { return stage_->Find("Props")->transform(); }
    // Returns a copy, so call it again after running ticks; Props() gives a reference that stays
    // current.
    engine::Color Flash() {
        return stage_->Find("Flash")->GetComponent<engine::ShapeRenderer>()->color;
    }

    anim_test::SkeletonFolder folder_;
    anim_test::Ticks ticks_;
    std::unique_ptr<engine::SceneObject> template_;
    // Does not own the stage: Instantiate returned a reference to an object held elsewhere, while
    // template_ above is owned here.
    engine::SceneObject* stage_ = nullptr;
};

TEST_F(StateAnimatorTest, AStateKeysItsTargetsFromWhereTheyRest) {
    ASSERT_TRUE(Animator().Play("Fail"));
    ticks_.Run(3);
    // 0.05 s in: halfway to the first position key, a quarter of the turn, a quarter red.
    EXPECT_NEAR(Props().localPosition.x, 4.25f, 1e-3f);
    // Position keys are offsets from the resting place (4, 5), not places themselves: x is 4 +
    // 0.25 and y is 5 + 0. Taken as absolute, x would be 0.25.
    EXPECT_NEAR(Props().localPosition.y, 5.0f, 1e-3f);
    EXPECT_NEAR(Props().localEulerAngles().z, 22.5f, 1e-2f);
    EXPECT_NEAR(Flash().a, 0.25f, 1e-3f);
    EXPECT_EQ(Animator().CurrentState(), "Fail");
}

TEST_F(StateAnimatorTest, AFinishedStateHoldsItsLastKeys) {
    Animator().Play("Fail");
    // Half a second, well past the last key at 0.2 s. The values below are those last keys: offset
    // 0, a turn of 90 degrees and full alpha.
    ticks_.Run(30);
    EXPECT_TRUE(Animator().IsFinished());
    EXPECT_NEAR(Props().localPosition.x, 4.0f, 1e-3f);
    EXPECT_NEAR(Props().localEulerAngles().z, 90.0f, 1e-2f);
    EXPECT_FLOAT_EQ(Flash().a, 1.0f);
}

TEST_F(StateAnimatorTest, ALoopingStateStartsOver) {
    Animator().Play("Pulse");
    // 1.5 s into a loop of 1 s, which is 0.5 s into the second round, where the middle key sets
    // the scale to (2, 3).
    ticks_.Run(90);
    EXPECT_FALSE(Animator().IsFinished());
    EXPECT_NEAR(Props().localScale.x, 2.0f, 1e-3f);
    EXPECT_NEAR(Props().localScale.y, 3.0f, 1e-3f);
}

TEST_F(StateAnimatorTest, PlayingAgainStartsFromTheRestingPose) {
    Animator().Play("Fail");
    // 0.1 s in, at the peak of the shake, where x is 4.5. Were that taken as the new resting
    // place, replaying would start from 4.5 and the stage would drift a little with each Play.
    ticks_.Run(6);
    Animator().Play("Fail");
    // No tick runs after the second Play, so Play itself must put the first keys in place.
    EXPECT_NEAR(Props().localPosition.x, 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Animator().StateTime(), 0.0f);
}

// Neither Play nor a tick is called: instantiating the stage in the fixture is enough to start the
// default state.
TEST_F(StateAnimatorTest, TheDefaultStatePlaysItsSkeletalAnimationOnWake) {
    const auto& hero = *stage_->Find("Hero");
    EXPECT_EQ(hero.GetComponent<StateAnimator>()->CurrentState(), "Wave");
    // State and animation have different names, and the animation runs on the state's track 1, not
    // on track 0.
    EXPECT_EQ(hero.GetComponent<engine::SkeletalAnimator>()->CurrentName(1), "raise");
}

TEST_F(StateAnimatorTest, AnUnknownStateIsReportedByNameAndChangesNothing) {
    Animator().Play("Fail");
    engine::LogCapture log;
    EXPECT_FALSE(Animator().Play("Win"));
    EXPECT_TRUE(log.Contains("\"Win\"", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("'Stage'", engine::LogLevel::Error));
    // The name is looked up before the running state is given up, so a failed Play leaves "Fail"
    // current.
    EXPECT_EQ(Animator().CurrentState(), "Fail");
}

struct BadState {
    const char* name;
    const char* state;
    const char* reported;
};

class BrokenState : public testing::TestWithParam<BadState> {};

TEST_P(BrokenState, IsATemplateErrorAtItsPath) {
    // This test does not use the fixture above, so it registers the component types itself; the
    // template names StateAnimator by type.
    engine::RegisterEngineComponents();
    // The bad state becomes the sole entry of "states" on the first component, which is why the
    // expected path ends in /components/0/states/0.
    const std::string text = R"({"name": "Stage", "components": [{"type": "StateAnimator",
        "states": [)" + std::string(GetParam().state) +
                             "]}]}";
    const auto built = engine::BuildTemplateFromText(text, "Stages/Bad.json");
    EXPECT_EQ(built.root, nullptr);
    ASSERT_FALSE(built.errors.empty());
    // The first error must carry both the path and the fault, unlike a search through the whole
    // list.
    EXPECT_NE(built.errors.front().find("Stages/Bad.json: /components/0/states/0"),
              std::string::npos)
        << built.errors.front();
    EXPECT_NE(built.errors.front().find(GetParam().reported), std::string::npos)
        << built.errors.front();
}

// The position key [0, 1] has a time and an x but lacks the y, and the time is counted too, hence
// "2 value(s)". The curve with the unknown property has no keys, so no key can be at fault there.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BrokenState,
    testing::Values(
        BadState{"NoName", R"({"loop": true})", "name"},
        BadState{"UnknownProperty",
                 R"({"name": "Fail", "curves": [{"property": "size", "keys": []}]})", "\"size\""},
        BadState{"KeyWithTooFewValues",
                 R"({"name": "Fail", "curves": [{"property": "position", "keys": [[0, 1]]}]})",
                 "2 value(s)"},
        BadState{"UnknownKey", R"({"name": "Fail", "speed": 2})", "\"speed\""}),
    anim_test::CaseName());

}  // namespace
