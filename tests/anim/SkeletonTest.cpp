// A posed skeleton: world transforms through the bone chain, setup pose, skins.
#include <gtest/gtest.h>

#include "anim/AnimFixture.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace {

// Poses the small "Tiny" skeleton and reads back where its bones end up and which attachments its
// slots show. The fixture pairs shared skeleton data with one skeleton built from it; the helpers
// turn names into indices through the data and then ask the skeleton. Animation tests go through
// an AnimationState in a fixed order: set, update, apply, then read. Skin tests compare attachment
// pointers, so a match means the very attachment held by the named skin.
class SkeletonPose : public testing::Test {
protected:
    SkeletonPose() : data_(anim_test::Tiny()), skeleton_(data_) {}

    // The third column of the bone's matrix holds its translation, as glm stores matrices by
    // column.
    glm::vec2 WorldOf(const char* bone) const {
        return glm::vec2(skeleton_.BoneWorld(data_->FindBone(bone))[2]);
    }
    const engine::Attachment* Shown(const char* slot) const {
        return skeleton_.GetAttachment(data_->FindSlot(slot));
    }
    // Passes the slot's name as the attachment name too, so it suits slots whose skins use the
    // same word for both, such as "hat" and "hand".
    const engine::Attachment* FromSkin(const char* skin, const char* slot) const {
        return data_->FindSkin(skin)->GetAttachment(data_->FindSlot(slot), slot);
    }

    // Must stay above skeleton_: members are initialized in declaration order, and skeleton_ is
    // built from this one.
    std::shared_ptr<const engine::SkeletonData> data_;
    engine::Skeleton skeleton_;
};

TEST_F(SkeletonPose, SetupPoseChainsParentTransforms) {
    // The arm is turned 90 degrees, so the hand sits 0.4 above the shoulder.
    EXPECT_NEAR(WorldOf("hand").x, 0.5f, 1e-5f);
    EXPECT_NEAR(WorldOf("hand").y, 1.4f, 1e-5f);
}

TEST_F(SkeletonPose, AParentScaleStretchesItsChildren) {
    engine::AnimationState state(data_);
    state.SetAnimation(0, "grow", false);
    state.Update(2.0f);
    state.Apply(skeleton_);
    // Body scaled (2, 3): the shoulder moves out to x 1, the hand 1.2 above it.
    EXPECT_NEAR(WorldOf("arm").x, 1.0f, 1e-5f);
    EXPECT_NEAR(WorldOf("hand").x, 1.0f, 1e-5f);
    // The arm's quarter turn points the hand's offset along the body's y axis, so the y scale of 3
    // applies: 1 + 0.4 * 3 = 2.2.
    EXPECT_NEAR(WorldOf("hand").y, 2.2f, 1e-5f);
}

TEST_F(SkeletonPose, SetToSetupPoseUndoesAnAnimation) {
    engine::AnimationState state(data_);
    state.SetAnimation(0, "blink", false);
    // A second track, so that one Apply changes both the slot "eyes" and the arm, and the reset
    // has both to undo.
    state.SetAnimation(1, "raise", false);
    state.Update(0.3f);
    state.Apply(skeleton_);
    skeleton_.SetToSetupPose();
    // World transforms are worked out from the local pose, so they are refreshed before WorldOf
    // reads them.
    skeleton_.UpdateWorldTransform();
    EXPECT_NEAR(WorldOf("hand").y, 1.4f, 1e-5f);
    EXPECT_EQ(skeleton_.AttachmentName(data_->FindSlot("eyes")), "open");
    EXPECT_EQ(skeleton_.SlotColor(data_->FindSlot("eyes")), (engine::Color{1, 1, 1, 1}));
}

TEST_F(SkeletonPose, WithoutASkinSlotsShowTheDefaultSkin) {
    EXPECT_EQ(Shown("hat"), FromSkin("default", "hat"));
    EXPECT_EQ(Shown("hand"), FromSkin("default", "hand"));
}

struct CompositionCase {
    const char* name;
    std::vector<const char*> skins;
    const char* hatFrom;
    const char* handFrom;
};

// Adds the parameter through WithParamInterface, since TestWithParam would bring in a second
// testing::Test base beside the fixture's.
class SkinComposition : public SkeletonPose, public testing::WithParamInterface<CompositionCase> {};

TEST_P(SkinComposition, LaterSkinsWinAndTheDefaultSkinFillsTheRest) {
    engine::Skin composed("mySkin");
    for (const char* skin : GetParam().skins) {
        composed.AddSkin(data_->FindSkin(skin));
    }
    skeleton_.SetSkin(composed);
    // Shown at once, without posing again.
    EXPECT_EQ(Shown("hat"), FromSkin(GetParam().hatFrom, "hat"));
    EXPECT_EQ(Shown("hand"), FromSkin(GetParam().handFrom, "hand"));
    EXPECT_EQ(Shown("body"), FromSkin("default", "body"));
}

// Red has a hat but no hand, blue has both. So in "BlueThenRed" red replaces the hat and leaves
// blue's hand, while "RedThenBlue" ends up blue throughout.
INSTANTIATE_TEST_SUITE_P(
    Skins, SkinComposition,
    testing::Values(CompositionCase{"RedAlone", {"red"}, "red", "default"},
                    CompositionCase{"RedThenBlue", {"red", "blue"}, "blue", "blue"},
                    CompositionCase{"BlueThenRed", {"blue", "red"}, "red", "blue"},
                    CompositionCase{"NoneIsTheDefault", {}, "default", "default"}),
    anim_test::CaseName());

TEST_F(SkeletonPose, AMissingSkinIsReportedAndAddsNothing) {
    // Starts before the lookup, so the report is caught whether finding or adding the skin makes
    // it.
    engine::LogCapture log;
    engine::Skin composed("mySkin");
    composed.AddSkin(data_->FindSkin("red"));
    composed.AddSkin(data_->FindSkin("skin_9/skin_9_hair"));
    EXPECT_TRUE(log.Contains("\"Tiny\"", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("\"skin_9/skin_9_hair\"", engine::LogLevel::Error));
    // Red's single entry, the hat, remains: the failed addition neither adds to it nor clears it.
    EXPECT_EQ(composed.size(), 1u);
}

}  // namespace
