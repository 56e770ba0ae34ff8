// Tracks: what plays, what is queued and when it starts, and how tracks pose a skeleton.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "anim/AnimFixture.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace {

using engine::AnimationState;

// One scenario for track 0: `setup` runs on a fresh state, `updates` are then fed in one by one,
// and the entry left current must be `playing` with its clock at `time`.
struct QueueCase {
    const char* name;
    std::function<void(AnimationState&)> setup;
    // Seconds per Update call. The split matters: {1.1, 0.2} stops once before the queued entry is
    // due and once after, while a single 1.2 has to cross several entries in one call.
    std::vector<float> updates;
    const char* playing;
    // The entry's own clock, which is not wrapped or clamped to the animation's length: a 0.5 s
    // loop can read 0.9 and a finished one-shot 2.0.
    float time;
};

class TrackQueue : public testing::TestWithParam<QueueCase> {};

// `setup` may call Update itself, so a case can queue an entry when a loop is already part of the
// way through a cycle.
TEST_P(TrackQueue, PlaysTheRightEntryAtTheRightTime) {
    AnimationState state(anim_test::Tiny());
    GetParam().setup(state);
    for (float dt : GetParam().updates) {
        state.Update(dt);
    }
    // A fatal check, because the time check below dereferences the entry.
    ASSERT_NE(state.Current(0), nullptr);
    EXPECT_EQ(state.CurrentName(0), GetParam().playing);
    EXPECT_NEAR(state.Current(0)->time, GetParam().time, 1e-4f);
}

// "raise" and "hop" last 1 s, "spin" 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    AddAnimation, TrackQueue,
    testing::Values(QueueCase{"AOneShotPlaysOnUntilItsEndPlusTheDelay",
                              [](AnimationState& s) {
                                  // "hop" is due at 1 + 0.25 = 1.25 s. At 1.1 s "raise" has passed
                                  // its end but is still the current entry, and its clock keeps
                                  // counting.
                                  s.SetAnimation(0, "raise", false);
                                  s.AddAnimation(0, "hop", false, 0.25f);
                              },
                              {1.1f},
                              "raise",
                              1.1f},
                    QueueCase{"TheQueuedEntryStartsWithTheTimeLeftOver",
                              [](AnimationState& s) {
                                  // The updates add up to 1.3 s, which is 0.05 s past the start
                                  // due at 1.25 s. That remainder goes to "hop" instead of being
                                  // lost at the switch.
                                  s.SetAnimation(0, "raise", false);
                                  s.AddAnimation(0, "hop", false, 0.25f);
                              },
                              {1.1f, 0.2f},
                              "hop",
                              0.05f},
                    QueueCase{"ALoopFinishesTheCycleItIsIn",
                              [](AnimationState& s) {
                                  // At 0.7 s the loop is in its second cycle, from 0.5 to 1.0 s,
                                  // so "raise" is due at 1.0 s. A further 0.2 s only reaches 0.9
                                  // s, still inside that cycle.
                                  s.SetAnimation(0, "spin", true);
                                  s.Update(0.7f);
                                  s.AddAnimation(0, "raise", false, 0.0f);
                              },
                              {0.2f},
                              "spin",
                              0.9f},
                    QueueCase{"AfterTheCycleTheQueuedEntryPlays",
                              [](AnimationState& s) {
                                  // The same queue taken 0.2 s further: 0.7 + 0.4 = 1.1 s, which
                                  // is 0.1 s after the cycle ended at 1.0 s.
                                  s.SetAnimation(0, "spin", true);
                                  s.Update(0.7f);
                                  s.AddAnimation(0, "raise", false, 0.0f);
                              },
                              {0.2f, 0.2f},
                              "raise",
                              0.1f},
                    QueueCase{"OnAnEmptyTrackItPlaysAtOnceButWaitsItsDelay",
                              [](AnimationState& s) { s.AddAnimation(0, "raise", false, 0.5f); },
                              {0.3f},
                              "raise",
                              0.0f},
                    QueueCase{"OnAnEmptyTrackTimeRunsOnceTheDelayIsOver",
                              [](AnimationState& s) { s.AddAnimation(0, "raise", false, 0.5f); },
                              {0.3f, 0.4f},
                              "raise",
                              0.2f},
                    QueueCase{"QueuedEntriesFollowInOrderEachAfterTheOneBefore",
                              [](AnimationState& s) {
                                  // "spin" ends at 0.5 s, "raise" runs from there to 1.5 s, and
                                  // "hop" is due 0.1 s later at 1.6 s. The first update stops at
                                  // 1.55 s, inside the delay; the second reaches 1.65 s, so "hop"
                                  // is at 0.05 s.
                                  s.SetAnimation(0, "spin", false);
                                  s.AddAnimation(0, "raise", false, 0.0f);
                                  s.AddAnimation(0, "hop", false, 0.1f);
                              },
                              {1.55f, 0.1f},
                              "hop",
                              0.05f},
                    QueueCase{"OneLongUpdateRunsThroughSeveralEntries",
                              [](AnimationState& s) {
                                  // Two "spin" entries take 0.5 s each, so "raise" starts at 1.0 s
                                  // and has 0.2 s of the single 1.2 s update left. Switching at
                                  // most one entry per Update would leave the second "spin"
                                  // current.
                                  s.SetAnimation(0, "spin", false);
                                  s.AddAnimation(0, "spin", false, 0.0f);
                                  s.AddAnimation(0, "raise", false, 0.0f);
                              },
                              {1.2f},
                              "raise",
                              0.2f},
                    QueueCase{"ANegativeDelayStartsBeforeTheEnd",
                              [](AnimationState& s) {
                                  // "hop" is due at 1 - 0.5 = 0.5 s and cuts "raise" short, so 0.6
                                  // s in total leaves it at 0.1 s.
                                  s.SetAnimation(0, "raise", false);
                                  s.AddAnimation(0, "hop", false, -0.5f);
                              },
                              {0.6f},
                              "hop",
                              0.1f},
                    QueueCase{"SetAnimationDropsTheQueue",
                              [](AnimationState& s) {
                                  // The queued "hop" would have followed "raise" or, had the queue
                                  // survived, "spin". After 2 s the finished "spin" is still
                                  // current, so nothing was waiting behind it.
                                  s.SetAnimation(0, "raise", false);
                                  s.AddAnimation(0, "hop", false, 0.0f);
                                  s.SetAnimation(0, "spin", false);
                              },
                              {2.0f},
                              "spin",
                              2.0f}),
    anim_test::CaseName());

// Tracks may be used with gaps: 1 is skipped and 7 lies beyond those set, and both answer with an
// empty name. Clearing track 2 must leave track 0 playing.
TEST(AnimationState, EachTrackNamesWhatItPlays) {
    AnimationState state(anim_test::Tiny());
    state.SetAnimation(0, "raise", true);
    state.SetAnimation(2, "hop", false);
    EXPECT_EQ(state.CurrentName(0), "raise");
    EXPECT_EQ(state.CurrentName(1), "");
    EXPECT_EQ(state.CurrentName(2), "hop");
    EXPECT_EQ(state.CurrentName(7), "");
    state.ClearTrack(2);
    EXPECT_EQ(state.CurrentName(2), "");
    EXPECT_EQ(state.CurrentName(0), "raise");
}

// 0.25 s at a scale of 2 moves both clocks to 0.5 s. Tracks 0 and 3 are used so that the gap
// between them is covered too.
TEST(AnimationState, ItsTimeScaleSpeedsUpEveryTrack) {
    AnimationState state(anim_test::Tiny());
    state.SetAnimation(0, "raise", true);
    state.SetAnimation(3, "hop", true);
    state.timeScale = 2.0f;
    state.Update(0.25f);
    EXPECT_FLOAT_EQ(state.Current(0)->time, 0.5f);
    EXPECT_FLOAT_EQ(state.Current(3)->time, 0.5f);
}

// A call that must be refused, with `named` being the quoted animation name the error has to
// mention.
struct BadCall {
    const char* name;
    std::function<void(AnimationState&)> call;
    const char* named;
};

class BadTrackCall : public testing::TestWithParam<BadCall> {};

// "raise" is moved to 0.25 s before the bad call, so a restart of the track would show as a clock
// back at zero even though the name stayed the same.
TEST_P(BadTrackCall, LogsOneErrorNamingTheSkeletonAndChangesNothing) {
    AnimationState state(anim_test::Tiny());
    state.SetAnimation(0, "raise", false);
    state.Update(0.25f);
    // Capturing starts after the valid calls, so the count of one belongs to the bad call alone.
    engine::LogCapture log;
    GetParam().call(state);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"Tiny\"", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains(GetParam().named, engine::LogLevel::Error));
    EXPECT_EQ(state.CurrentName(0), "raise");
    EXPECT_FLOAT_EQ(state.Current(0)->time, 0.25f);
    // Nothing was queued behind "raise" either.
    state.Update(2.0f);
    // The clock is now at 2.25 s, well past the 1 s end of "raise". An entry queued by the bad
    // call with no delay would have taken over by now.
    EXPECT_EQ(state.CurrentName(0), "raise");
}

// The two track cases use "hop", which the skeleton does have, so only the track number can be the
// reason for the error. `kMaxTracks` is itself the first number past the end.
INSTANTIATE_TEST_SUITE_P(
    UnknownNamesAndTracks, BadTrackCall,
    testing::Values(
        BadCall{"SetAnUnknownAnimation",
                [](AnimationState& s) { s.SetAnimation(0, "moonwalk", true); }, "\"moonwalk\""},
        BadCall{"QueueAnUnknownAnimation",
                [](AnimationState& s) { s.AddAnimation(0, "moonwalk", true, 0.0f); },
                "\"moonwalk\""},
        BadCall{"SetOnATrackPastTheLast",
                [](AnimationState& s) { s.SetAnimation(AnimationState::kMaxTracks, "hop", true); },
                "\"hop\""},
        BadCall{"QueueOnANegativeTrack",
                [](AnimationState& s) { s.AddAnimation(-1, "hop", true, 0.0f); }, "\"hop\""}),
    anim_test::CaseName());

// Holds one skeleton and one state built on the same data. A test moves the state with Update, and
// the skeleton changes only when Apply writes the tracks into it.
class TrackPose : public testing::Test {
protected:
    // Members are initialised in the order they are declared, so `data_` must stay declared ahead
    // of the two that are built from it.
    TrackPose() : data_(anim_test::Tiny()), skeleton_(data_), state_(data_) {}

    // The bone's own rotation in degrees relative to its parent. Rotation keys add to the setup
    // value, so the arm reads 90 plus whatever the animation gives.
    float ArmRotation() const { return skeleton_.bone(data_->FindBone("arm")).rotation; }
    float RootY() const { return skeleton_.bone(data_->FindBone("root")).y; }

    std::shared_ptr<const engine::SkeletonData> data_;
    engine::Skeleton skeleton_;
    AnimationState state_;
};

// At 0.6 s "raise" gives 0.6 * 90 = 54 degrees, and "hop" is in the stepped span that holds y at 1
// from 0.5 to 1 s. Track 1 does not key the arm, so it must not pull it back to its setup
// rotation.
TEST_F(TrackPose, HigherTracksOverrideOnlyWhatTheyKey) {
    state_.SetAnimation(0, "raise", false);
    state_.SetAnimation(1, "hop", false);
    state_.Update(0.6f);
    state_.Apply(skeleton_);
    // The arm comes from track 0 (setup 90 + 54), the root from track 1.
    EXPECT_NEAR(ArmRotation(), 144.0f, 1e-3f);
    EXPECT_FLOAT_EQ(RootY(), 1.0f);
}

// 5 s is far beyond the 1 s length, so the last key holds: setup 90 + 90 = 180. Being complete
// does not clear the track, which still names "raise".
TEST_F(TrackPose, AOneShotHoldsItsLastPoseAndIsComplete) {
    state_.SetAnimation(0, "raise", false);
    state_.Update(5.0f);
    state_.Apply(skeleton_);
    EXPECT_NEAR(ArmRotation(), 180.0f, 1e-3f);
    EXPECT_TRUE(state_.Current(0)->IsComplete());
    EXPECT_EQ(state_.CurrentName(0), "raise");
}

// 0.625 s is 0.125 s into the second 0.5 s cycle, a quarter of the 180 degree turn, hence 45 on
// top of the setup 90.
TEST_F(TrackPose, ALoopStartsOverAndIsNeverComplete) {
    state_.SetAnimation(0, "spin", true);
    state_.Update(0.625f);
    state_.Apply(skeleton_);
    EXPECT_NEAR(ArmRotation(), 90.0f + 45.0f, 1e-3f);
    EXPECT_FALSE(state_.Current(0)->IsComplete());
}

// The first Apply leaves the arm at 180. "hop" has no arm keys, so the second Apply has to put the
// arm back to its setup rotation instead of keeping the old pose.
TEST_F(TrackPose, ReplacingAnAnimationLeavesNothingOfItBehind) {
    state_.SetAnimation(0, "raise", false);
    state_.Update(1.0f);
    state_.Apply(skeleton_);
    state_.SetAnimation(0, "hop", false);
    state_.Apply(skeleton_);
    EXPECT_FLOAT_EQ(ArmRotation(), 90.0f);
}

// 0.3 s falls between the "shut" key at 0.2 and the "open" key at 0.4, and the fade from white to
// black over 1 s has red at 1 - 0.3 = 0.7. The next update reaches 0.5 s, past the "open" key.
TEST_F(TrackPose, SlotKeysSwitchAttachmentsAndColours) {
    const int eyes = data_->FindSlot("eyes");
    state_.SetAnimation(0, "blink", false);
    state_.Update(0.3f);
    state_.Apply(skeleton_);
    EXPECT_EQ(skeleton_.AttachmentName(eyes), "shut");
    EXPECT_NEAR(skeleton_.SlotColor(eyes).r, 0.7f, 1e-4f);
    state_.Update(0.2f);
    state_.Apply(skeleton_);
    EXPECT_EQ(skeleton_.AttachmentName(eyes), "open");
}

}  // namespace
