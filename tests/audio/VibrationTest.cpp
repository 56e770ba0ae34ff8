// Vibration requests as the headless game counts them.
#include <gtest/gtest.h>

#include "audio/Vibration.h"
#include "support/GameProbe.h"

namespace {

using inkguard::Vibration;
using testing_support::GameTest;

class VibrationTest : public GameTest {
protected:
    // Reads the running total from the report, while Events gives the single requests with their
    // lengths.
    int Vibrations() const { return probe_->Report()["audio"]["vibrations"]; }
};

TEST_F(VibrationTest, EveryVariantBuzzesOnceAndCancellingIsNoRequest) {
    struct Case {
        const char* call;
        std::function<void()> vibrate;
        std::int64_t milliseconds;
    };
    // The calls are wrapped in lambdas so that each runs inside the loop, between the two event
    // counts. A negative length is expected to be recorded as 0, and still as a request.
    const Case cases[] = {
        {"Vibrate()", [] { Vibration::Vibrate(); }, 400},
        {"Vibrate(250)", [] { Vibration::Vibrate(250); }, 250},
        {"Vibrate(-5)", [] { Vibration::Vibrate(-5); }, 0},
        {"Vibrate(pattern, repeat)",
         [] {
             Vibration::Vibrate({0, 100, 50, 100}, 2);
         },
         400},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const auto before = Events("vibration").size();
        c.vibrate();
        const auto after = Events("vibration");
        // Stops the test if no event was added, since back() on an empty list would be undefined.
        ASSERT_EQ(after.size(), before + 1);
        EXPECT_EQ(after.back()["milliseconds"], c.milliseconds);
    }
    Vibration::Cancel();
    // One request per case, four in all, so the Cancel just before has added nothing.
    EXPECT_EQ(Vibrations(), static_cast<int>(std::size(cases)));
}

TEST_F(VibrationTest, EachRunCountsItsOwnVibrations) {
    Start();
    Vibration::Vibrate();
    Vibration::Vibrate();
    EXPECT_EQ(Vibrations(), 2);
    // Vibrate is static, so a count kept across games would still read 2 after this second start.
    Start();
    EXPECT_EQ(Vibrations(), 0);
}

}  // namespace
