// Work a build without threads runs on the main thread: at the first RunDue past its delay, in
// the order it falls due, never after its owner cancelled it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/platform/Background.h"

namespace {

using namespace std::chrono_literals;
namespace Background = engine::Background;

// A delay no test run ever reaches.
constexpr auto kNever = std::chrono::hours(24);

class BackgroundTest : public testing::Test {
protected:
    // The queue is reached through free functions and outlives the test, while its callbacks hold
    // `this`. Cancelling both owners keeps leftovers, such as the 24-hour work, from reaching a
    // later test.
    ~BackgroundTest() override {
        Background::Cancel(this);
        Background::Cancel(&other);
    }
    std::string ran;
    // Only its address matters: it is a second owner to queue work under.
    int other = 0;
};

TEST_F(BackgroundTest, DueWorkRunsAtRunDueInTheOrderItWasQueuedAndOnlyOnce) {
    Background::After(this, 0ms, [this] { ran += "a"; });
    Background::After(this, 0ms, [this] { ran += "b"; });
    EXPECT_EQ(ran, "") << "nothing runs before RunDue";
    Background::RunDue();
    // The second call would append to `ran` again if finished work stayed queued.
    Background::RunDue();
    EXPECT_EQ(ran, "ab");
    EXPECT_EQ(Background::Pending(), 0u);
}

TEST_F(BackgroundTest, WorkWhoseDelayHasNotPassedWaits) {
    Background::After(this, kNever, [this] { ran += "later"; });
    Background::After(this, 0ms, [this] { ran += "now"; });
    Background::RunDue();
    EXPECT_EQ(ran, "now");
    EXPECT_EQ(Background::Pending(), 1u);
}

TEST_F(BackgroundTest, CancellingDropsOnlyThatOwnersWork) {
    Background::After(this, 0ms, [this] { ran += "mine"; });
    Background::After(&other, 0ms, [this] { ran += "theirs"; });
    Background::Cancel(this);
    Background::RunDue();
    EXPECT_EQ(ran, "theirs");
}

TEST_F(BackgroundTest, WorkQueuedByRunningWorkWaitsForTheNextRunDue) {
    Background::After(this, 0ms, [this] {
        ran += "first";
        // Its delay has already passed, yet it must not join the RunDue in progress; otherwise
        // work that queues itself again could keep one call going forever.
        Background::After(this, 0ms, [this] { ran += "+second"; });
    });
    Background::RunDue();
    EXPECT_EQ(ran, "first");
    Background::RunDue();
    EXPECT_EQ(ran, "first+second");
}

TEST_F(BackgroundTest, WorkDueNowStillRunsWhenEarlierWorkCancelsItsOwner) {
    Background::After(this, 0ms, [this] {
        ran += "a";
        // Both pieces were due when RunDue began. Cancel does not take "b" out of the round
        // already under way, so "ab" is expected.
        Background::Cancel(this);
    });
    Background::After(this, 0ms, [this] { ran += "b"; });
    Background::RunDue();
    EXPECT_EQ(ran, "ab");
}

}  // namespace
