// Full-screen ads of the ad network stand-in: presenting, the countdown and its reward, the
// viewer's close, and the shows that fail.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/AdNetworkFixture.h"

namespace {

using namespace adnetwork_testing;

// Adds nothing to the shared fixture; its own name only groups these tests in a separate suite.
class AdNetworkShowTest : public AdNetworkTest {};

// One row holds the scripted show, what the viewer does to it, and the full list of notifications
// expected, each written as its name and the tick it was heard on.
struct ShowCase {
    const char* name;
    AdShowScript show;
    // The viewer's act after this many ticks on screen: none, close or finish.
    std::optional<int> actAfter;
    bool finish = false;
    std::vector<std::string> heard;
};

// The first number in Shown counts ticks from Show to the opening; the second and third count from
// the opening. So Shown(1, 5, 8) opens at 1, rewards at 1 + 5 = 6 and closes at 1 + 8 = 9. An act
// of the viewer is heard one tick after it: closing at shownTicks 3 happens on tick 4, so "closed"
// comes at 5.
TEST_F(AdNetworkShowTest, ARewardedAdRewardsOnlyWhenItsCountdownRanOutOrTheViewerFinishedIt) {
    const ShowCase cases[] = {
        {"watched, reward at the end of the countdown",
         Shown(1, 5, 8),
         {},
         false,
         {"opening@1", "reward@6", "closed@9"}},
        {"the viewer closes before the countdown: a skip",
         Shown(1, 5, {}),
         3,
         false,
         {"opening@1", "closed@5"}},
        {"closing itself before the countdown is a skip too",
         Shown(1, 5, 4),
         {},
         false,
         {"opening@1", "closed@5"}},
        {"reward after the close of a watched ad",
         Shown(1, 2, 4, R::AfterClose, 3),
         {},
         false,
         {"opening@1", "closed@5", "reward@8"}},
        {"a skipped ad gets no late reward",
         Shown(1, 9, {}, R::AfterClose, 0),
         2,
         false,
         {"opening@1", "closed@4"}},
        {"never rewards", Shown(1, 2, 4, R::Never), {}, false, {"opening@1", "closed@5"}},
        {"the viewer finishes it: reward, then close",
         Shown(2, 300, {}),
         1,
         true,
         {"opening@2", "reward@4", "closed@4"}},
        {"finished with the reward after the close",
         Shown(1, 300, {}, R::AfterClose, 2),
         0,
         true,
         {"opening@1", "closed@2", "reward@3"}},
        {"the script fails the show",
         FailsToShow("Ad was already used"),
         {},
         false,
         {"failedToShow:Ad was already used@1"}},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdUnitScript unit;
        unit.shows = {c.show};
        AdNetwork& network = Make(unit);
        ticks_ = 0;
        Heard heard;
        const AdNetwork::AdId ad = Loaded(AdFormat::Rewarded, heard);
        // Loading may have used up ticks, so the count restarts here and the expected ticks are
        // measured from Show.
        ticks_ = 0;
        network.Show(ad);
        EXPECT_FALSE(network.IsLoaded(ad)) << "a shown ad is no longer loaded";
        // 40 ticks run well past the last expected notification, at 9, so a surplus one would be
        // caught. They also stay short of the 300-tick countdowns, where a reward can therefore
        // come only from finishing.
        for (int tick = 0; tick < 40; ++tick) {
            Tick();
            const auto screen = network.FullScreen();
            // Acting empties FullScreen, so this holds at most once per case; without actAfter the
            // script plays out by itself.
            if (c.actAfter && screen && screen->shownTicks == *c.actAfter) {
                c.finish ? network.FinishFullScreen() : network.CloseFullScreen();
                EXPECT_FALSE(network.FullScreen()) << "off the screen at once";
            }
        }
        EXPECT_EQ(heard.said, c.heard);
        EXPECT_FALSE(network.FullScreen());
    }
}

TEST_F(AdNetworkShowTest, TheScreenShowsTheCountdownOfTheAdThatIsOnIt) {
    AdUnitScript unit;
    unit.shows = {Shown(2, 3, {})};
    AdNetwork& network = Make(unit);
    Heard heard;
    const AdNetwork::AdId ad = Loaded(AdFormat::Rewarded, heard);
    network.Show(ad);
    Tick();
    EXPECT_FALSE(network.FullScreen()) << "presented but not opened yet";
    struct Seen {
        int shownTicks;
        bool watched;
    };
    // The ad opens on the second tick after Show with shownTicks at 0, so the 3-tick countdown is
    // watched when shownTicks reaches 3, on the fifth tick.
    for (const Seen& seen : {Seen{0, false}, Seen{1, false}, Seen{2, false}, Seen{3, true}}) {
        Tick();
        const auto screen = network.FullScreen();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->ad, ad);
        EXPECT_EQ(screen->format, AdFormat::Rewarded);
        EXPECT_EQ(screen->unit, "house-a");
        EXPECT_EQ(screen->watchTicks, 3);
        EXPECT_EQ(screen->shownTicks, seen.shownTicks);
        EXPECT_EQ(screen->watched, seen.watched);
    }
}

TEST_F(AdNetworkShowTest, AShowFailsWhileAnotherIsPresentedAndForAnAdThatIsNotReady) {
    AdUnitScript unit;
    // A fill comes after 30 ticks and expires 40 later, so the first ad outlives the 30 ticks the
    // second one needs and both are ready together.
    unit.loads = {Fill(30, 40)};
    unit.shows = {Shown(3, 300, {})};
    AdNetwork& network = Make(unit);
    Heard first, second, unloaded;
    const AdNetwork::AdId a = Loaded(AdFormat::Interstitial, first);
    const AdNetwork::AdId b = Loaded(AdFormat::Rewarded, second);
    network.Show(a);
    network.Show(b);  // a is presented, not yet open
    Tick(3);
    network.Show(b);  // a is on screen
    Tick();
    EXPECT_EQ(first.said, (std::vector<std::string>{At("opening", ticks_ - 1)}));
    const char* onScreen = "failedToShow:Another ad is already on screen";
    // Each refusal is heard on the tick after its Show. With T as the tick of the first Show, the
    // refusals come at T + 1 and T + 4, and ticks_ is T + 4 here.
    EXPECT_EQ(second.said,
              (std::vector<std::string>{At(onScreen, ticks_ - 3), At(onScreen, ticks_)}));
    EXPECT_TRUE(network.IsLoaded(b)) << "a refused show leaves the ad loaded";
    ASSERT_TRUE(network.FullScreen());
    EXPECT_EQ(network.FullScreen()->ad, a);
    network.CloseFullScreen();
    // The first show used the ad up, so this one is refused; the close and the refusal are heard
    // on the same tick, in the order of the calls.
    network.Show(a);
    Tick();
    EXPECT_EQ(first.said,
              (std::vector<std::string>{At("opening", ticks_ - 2), At("closed", ticks_),
                                        At("failedToShow:The ad has already been shown", ticks_)}));
    // Runs past the 40-tick life of b, which its two refused shows did not extend.
    Tick(40);
    const AdNetwork::AdId fresh = network.CreateInterstitial("house-a", Listen(unloaded));
    network.Show(b);
    network.Show(fresh);
    Tick();
    EXPECT_EQ(second.said.back(), At("failedToShow:The ad has expired", ticks_));
    EXPECT_EQ(unloaded.said,
              (std::vector<std::string>{At("failedToShow:The ad is not loaded", ticks_)}));
}

}  // namespace
