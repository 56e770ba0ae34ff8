// The SkeletalAnimator component: set up from data, played by game time, drawn in place.
#include <gtest/gtest.h>

#include <algorithm>

#include "anim/AnimFixture.h"
#include "engine/anim/SkeletalAnimator.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TemplateLoader.h"

namespace {

using engine::SkeletalAnimator;

class SkeletalAnimatorTest : public testing::Test {
protected:
    // Both steps must come before the first Hero call: templates name the component by its
    // registered type, and the hero loads "Tiny" from the file written here.
    SkeletalAnimatorTest() {
        engine::RegisterEngineComponents();
        folder_.Write("Tiny", anim_test::kTinySkeleton);
    }

    // A live hero made from a template with these animator fields.
    SkeletalAnimator& Hero(const std::string& fields) {
        // `fields` is pasted in after the type and a comma, so it must hold at least one JSON
        // member and no trailing comma.
        auto built = engine::BuildTemplateFromText(
            R"({"name": "Hero", "components": [{"type": "SkeletalAnimator", )" + fields + "}]}",
            "Prefabs/Hero.json");
        EXPECT_TRUE(built.errors.empty()) << built.errors.front();
        // Keeps the template alive for the whole test. Holding it by pointer means its address
        // does not change when a later template makes the vector grow.
        templates_.push_back(std::move(built.root));
        return *engine::Instantiate(*templates_.back()).GetComponent<SkeletalAnimator>();
    }
    // Reads the pose as it was last applied, so a newly set animation does not show here until the
    // animator updates.
    float Rotation(SkeletalAnimator& animator, const char* bone) {
        return animator.pose()->bone(animator.data()->FindBone(bone)).rotation;
    }
    // Checks by pointer that the slot shows the very attachment of the given skin. The slot's name
    // is also used as the attachment's name, which fits "body", "hat" and "hand" but not "eyes",
    // whose attachments are "open" and "shut".
    const engine::Attachment* Shown(SkeletalAnimator& animator, const char* slot,
                                    const char* fromSkin) {
        const int index = animator.data()->FindSlot(slot);
        EXPECT_EQ(animator.pose()->GetAttachment(index),
                  animator.data()->FindSkin(fromSkin)->GetAttachment(index, slot))
            << slot << " should come from " << fromSkin;
        return animator.pose()->GetAttachment(index);
    }

    // Declared first so that the assets folder and the empty cache are ready before the world
    // exists, and are torn down only after the world and the templates.
    anim_test::SkeletonFolder folder_;
    anim_test::Ticks ticks_;
    std::vector<std::unique_ptr<engine::SceneObject>> templates_;
};

// 60 ticks make one second, so the half-speed clock reads 0.5 s and the arm stands at the setup 90
// + 45 degrees.
TEST_F(SkeletalAnimatorTest, WakesPlayingItsAnimationAndAdvancesWithGameTime) {
    auto& hero = Hero(R"("skeleton": "Tiny", "AnimationName": "raise", "loop": false,
                         "timeScale": 0.5)");
    EXPECT_EQ(hero.CurrentName(0), "raise");
    ticks_.Run(60);
    // One second of ticks at half speed: halfway through "raise".
    EXPECT_NEAR(hero.state().Current(0)->time, 0.5f, 1e-4f);
    EXPECT_NEAR(Rotation(hero, "arm"), 135.0f, 1e-2f);
}

// Both skins have a hat, and the later one in the list wins. "red" has no hand, so the one from
// "blue" stays, and the body, which neither has, falls back to the default skin.
TEST_F(SkeletalAnimatorTest, WearsTheSkinsItNamesComposedInOrder) {
    auto& hero = Hero(R"("skeleton": "Tiny", "skins": ["blue", "red"])");
    Shown(hero, "hat", "red");
    Shown(hero, "hand", "blue");
    Shown(hero, "body", "default");
}

// "blue" exists, but one bad name rejects the whole list: the hat stays red and the hand stays the
// default, with nothing of "blue" worn.
TEST_F(SkeletalAnimatorTest, AMissingSkinNameIsReportedAndTheHeroKeepsItsSkin) {
    auto& hero = Hero(R"("skeleton": "Tiny", "skins": ["red"])");
    engine::LogCapture log;
    hero.SetSkins({"blue", "skin_9/skin_9_body"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"skin_9/skin_9_body\"", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("\"Tiny\"", engine::LogLevel::Error));
    Shown(hero, "hat", "red");
    Shown(hero, "hand", "default");
}

// Assigning the fields starts nothing by itself; the next tick notices the changed name and plays
// it with the value `loop` has by then.
TEST_F(SkeletalAnimatorTest, AssigningAnimationNameStartsItOnTrackZero) {
    auto& hero = Hero(R"("skeleton": "Tiny", "AnimationName": "raise")");
    hero.loop = false;
    hero.AnimationName = "hop";
    ticks_.Run(1);
    EXPECT_EQ(hero.CurrentName(0), "hop");
    EXPECT_FALSE(hero.state().Current(0)->loop);
}

// The opposite direction: the animation is set on the state directly, and the tick copies its name
// and loop flag back to the fields instead of restarting "raise".
TEST_F(SkeletalAnimatorTest, AnimationNameFollowsWhatTrackZeroPlays) {
    auto& hero = Hero(R"("skeleton": "Tiny", "AnimationName": "raise", "loop": false)");
    hero.state().SetAnimation(0, "spin", true);
    ticks_.Run(1);
    EXPECT_EQ(hero.AnimationName, "spin");
    EXPECT_TRUE(hero.loop);
}

// Three ticks give one error because the field is put back to "raise" after the first, leaving the
// later ticks nothing to report.
TEST_F(SkeletalAnimatorTest, AnUnknownAnimationNameIsReportedOnceAndUndone) {
    auto& hero = Hero(R"("skeleton": "Tiny", "AnimationName": "raise")");
    engine::LogCapture log;
    hero.AnimationName = "moonwalk";
    ticks_.Run(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"moonwalk\"", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("\"Tiny\"", engine::LogLevel::Error));
    EXPECT_EQ(hero.AnimationName, "raise");
    EXPECT_EQ(hero.CurrentName(0), "raise");
}

// Setting an animation does not touch the pose, so the arm still has its setup 90 degrees. Update
// with zero time applies the tracks without advancing them and adds the 30 that "pose" holds.
TEST_F(SkeletalAnimatorTest, UpdateZeroAppliesWhatTheTracksHoldAtOnce) {
    auto& hero = Hero(R"("skeleton": "Tiny")");
    hero.SetAnimation(0, "pose", false);
    EXPECT_FLOAT_EQ(Rotation(hero, "arm"), 90.0f);
    hero.Update(0.0f);
    EXPECT_FLOAT_EQ(Rotation(hero, "arm"), 120.0f);
}

// Calls the method the way data does, through its registered name and a JSON array holding track,
// animation, loop and delay. Track 1 is empty, so the queued entry becomes current at once,
// without a tick.
TEST_F(SkeletalAnimatorTest, DataCallsPlayAnimationsByName) {
    auto& hero = Hero(R"("skeleton": "Tiny")");
    const engine::TypeInfo* type = engine::ComponentRegistry::Get().Of(hero);
    ASSERT_NE(type, nullptr);
    const engine::MethodInfo* add = type->FindMethod("AddAnimation");
    ASSERT_NE(add, nullptr);
    engine::ReadContext ctx("probe", nullptr);
    add->invoke(hero, engine::json::array({1, "hop", true, 0.0}), ctx);
    EXPECT_TRUE(ctx.ok());
    EXPECT_EQ(hero.CurrentName(1), "hop");
}

// The capture opens before the hero is made, because the error is logged while it is being set up.
// Afterwards the animator refuses animations, ticks on without data, adds nothing to the mesh and
// has a null pose.
TEST_F(SkeletalAnimatorTest, AMissingSkeletonIsReportedAndDrawsNothing) {
    engine::LogCapture log;
    auto& hero = Hero(R"("skeleton": "Ghost", "AnimationName": "idle")");
    EXPECT_TRUE(log.Contains("Skeletons/Ghost.json", engine::LogLevel::Error));
    EXPECT_FALSE(hero.SetAnimation(0, "idle", true));
    ticks_.Run(2);
    engine::Mesh mesh;
    hero.Draw(engine::DrawContext{}, mesh);
    EXPECT_TRUE(mesh.Empty());
    EXPECT_EQ(hero.pose(), nullptr);
}

// Starts inverted, so the first vertex sets both corners; an empty mesh would keep these
// impossible values.
struct Bounds {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

Bounds Of(const engine::Mesh& mesh) {
    Bounds b;
    for (const auto& v : mesh.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

// `left` and `right` are the expected drawn edges in world units, measured from the object's x
// position.
struct Placement {
    const char* name;
    glm::vec3 eulerDegrees;
    float left;
    float right;
};

// The base is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second testing::Test base.
class SkeletonPlacement : public SkeletalAnimatorTest,
                          public testing::WithParamInterface<Placement> {};

// Draws without a tick, so the setup pose is what gets measured, with the arm pointing straight up
// beside the body.
TEST_P(SkeletonPlacement, IsDrawnWhereItsObjectStands) {
    auto& hero = Hero(R"("skeleton": "Tiny")");
    hero.transform().localPosition = {3.0f, -2.0f, 0.0f};
    hero.transform().SetLocalEulerAngles(GetParam().eulerDegrees);
    // 10 pixels per unit, y down, the world origin at pixel (100, 100).
    engine::DrawContext context;
    context.pixelsPerUnit = 10.0f;
    // glm takes the numbers column by column, so this maps x to 100 + 10x and y to 100 - 10y. The
    // object at (3, -2) lands on pixel (130, 120).
    context.worldToScreen = glm::mat3(10, 0, 0, 0, -10, 0, 100, 100, 1);
    engine::Mesh mesh;
    hero.Draw(context, mesh);
    const Bounds b = Of(mesh);
    // The body box (1 wide, outline 0.06) and the hand beside it at x 0.5 (radius 0.1).
    EXPECT_NEAR(b.min.x, 100 + 10 * (3 + GetParam().left), 0.2f);
    // Half the outline, 0.03, lies outside each shape: the body reaches -0.5 - 0.03 = -0.53 and
    // the hand 0.5 + 0.1 + 0.03 = 0.63. Unmirrored, that puts the edges at pixels 124.7 and 136.3.
    EXPECT_NEAR(b.max.x, 100 + 10 * (3 + GetParam().right), 0.2f);
    // From the bottom of the body (y 0.5) to the top of the hand (y 1.5).
    EXPECT_NEAR(b.max.y, 100 - 10 * (-2 + 0.47f), 0.2f);
    // Pixel y grows downwards, so the top of the hand is the smallest y: 100 - 10 * (-0.47) =
    // 104.7.
    EXPECT_NEAR(b.min.y, 100 - 10 * (-2 + 1.53f), 0.2f);
}

// Half a turn about y flips x, so the two edges swap places and signs while the heights stay the
// same.
INSTANTIATE_TEST_SUITE_P(Facing, SkeletonPlacement,
                         testing::Values(Placement{"AsDrawn", {0, 0, 0}, -0.53f, 0.63f},
                                         Placement{
                                             "TurnedAroundIsMirrored", {0, 180, 0}, -0.63f, 0.53f}),
                         anim_test::CaseName());

}  // namespace
