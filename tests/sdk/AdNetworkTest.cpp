// The ad network stand-in on its own: scripted loads, banners, initialisation, the end of ad
// objects, the journal, and every notification delivered on the network's thread before
// Advance returns.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "sdk/AdNetworkFixture.h"

namespace {

using namespace adnetwork_testing;

// The turns run on one timeline, since ticks_ is not reset: loaded at 3, expired at 3 + 5 = 8,
// then a new load fails at 8 + 2 = 10. After that come two silent loads, the second because the
// last entry of the script is used again.
TEST_F(AdNetworkTest, LoadsAnswerPerTheUnitsScriptInTurnAndTheLastAnswerRepeats) {
    AdUnitScript unit;
    unit.loads = {Fill(3, 5), Answer(AdLoadScript::Answer::Fail, 2),
                  Answer(AdLoadScript::Answer::Silent, 1)};
    AdNetwork& network = Make(unit);
    struct Turn {
        const char* name;
        int ticks;
        std::vector<std::string> heard;
        bool loadedBefore, loadedAfter;
    };
    // One fresh object per load, as an owner does after a failure: the turns go per unit.
    const Turn turns[] = {
        {"fills after 3 ticks, then expires 5 later", 3, {"loaded@3"}, false, true},
        {"the fill expired", 5, {}, true, false},
        {"fails after 2 ticks", 2, {"failedToLoad:No fill@10"}, false, false},
        {"never answers", 600, {}, false, false},
        {"the last answer repeats", 600, {}, false, false},
    };
    AdNetwork::AdId ad = 0;
    Heard heard;
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.name);
        // Cleared for each turn, so the list holds only what this turn brought; the empty list of
        // the expiry turn shows that expiring is not notified.
        heard = {};
        // The expiry turn keeps the ad of the turn before and starts no load, which would use up
        // an answer of the script.
        if (turn.name != std::string("the fill expired")) {
            ad = network.CreateInterstitial("house-a", Listen(heard));
            network.Load(ad);
        }
        // Stops one tick short of the turn's end, so the state is checked on both sides of the
        // tick that should change it.
        Tick(turn.ticks - 1);
        EXPECT_EQ(network.IsLoaded(ad), turn.loadedBefore) << "the tick before";
        Tick();
        EXPECT_EQ(heard.said, turn.heard);
        EXPECT_EQ(network.IsLoaded(ad), turn.loadedAfter);
    }
}

// The first load would fail at tick 2. The second starts at tick 1 and takes 5 ticks, so the only
// answer is "loaded" at 6.
TEST_F(AdNetworkTest, AnotherLoadReplacesThePendingOneWhoseAnswerNeverComes) {
    AdUnitScript unit;
    unit.loads = {Answer(AdLoadScript::Answer::Fail, 2, "first"), Fill(5)};
    AdNetwork& network = Make(unit);
    Heard heard;
    const AdNetwork::AdId ad = network.CreateRewarded("house-a", Listen(heard));
    network.Load(ad);
    Tick();
    network.Load(ad);
    // Runs to tick 11, past the moment the replaced load would have failed, so a late answer would
    // be seen.
    Tick(10);
    EXPECT_EQ(heard.said, (std::vector<std::string>{"loaded@6"}));
}

TEST_F(AdNetworkTest, BannersShowOnceLoadedMoveHideRefreshAndOpenWhenPressed) {
    AdUnitScript unit;
    unit.loads = {Fill(2)};
    unit.refreshAfterTicks = 10;
    AdNetwork& network = Make(unit);
    Heard heard;
    const AdNetwork::AdId ad =
        network.CreateBanner("house-banner", sdk::AdPosition::Top, Listen(heard));
    // Show before the load is no error for a banner: the wish is remembered and the strip appears
    // when the fill arrives.
    network.Show(ad);
    network.Load(ad);
    Tick();
    EXPECT_FALSE(network.Banner()) << "wanted, not loaded yet";
    Tick();
    ASSERT_TRUE(network.Banner());
    EXPECT_EQ(network.Banner()->ad, ad);
    EXPECT_EQ(network.Banner()->unit, "house-banner");
    EXPECT_EQ(network.Banner()->position, sdk::AdPosition::Top);
    network.SetPosition(ad, sdk::AdPosition::BottomLeft);
    EXPECT_EQ(network.Banner()->position, sdk::AdPosition::BottomLeft);
    // A value outside the enum falls back to Bottom. The banner was at BottomLeft just before, so
    // the change shows that the call was not simply ignored.
    network.SetPosition(ad, static_cast<sdk::AdPosition>(42));
    EXPECT_EQ(network.Banner()->position, sdk::AdPosition::Bottom);
    network.PressBanner();
    Tick();
    // Hiding takes effect without a tick, but leaves the load and the refresh timer running, which
    // the "loaded" at 14 relies on.
    network.Hide(ad);
    EXPECT_FALSE(network.Banner());
    network.PressBanner();  // nothing to press
    Tick(11);
    // Loaded at 2, refreshed 10 ticks later, answering 2 after that.
    EXPECT_EQ(heard.said, (std::vector<std::string>{"loaded@2", "opening@3", "loaded@14"}));
    network.Show(ad);
    EXPECT_TRUE(network.Banner()) << "a refresh keeps it loaded";
}

// Both delays are 0, so each fill makes the next refresh due at once. The refresh has to wait for
// the next tick; otherwise a single Advance would never end.
TEST_F(AdNetworkTest, ABannerThatRefreshesAtOnceLoadsOncePerTickNotForeverInOne) {
    AdUnitScript unit;
    unit.loads = {Fill(0)};
    unit.refreshAfterTicks = 0;
    AdNetwork& network = Make(unit);
    Heard heard;
    network.Load(network.CreateBanner("house-banner", sdk::AdPosition::Bottom, Listen(heard)));
    Tick(3);
    EXPECT_EQ(heard.said, (std::vector<std::string>{"loaded@1", "loaded@2", "loaded@3"}));
}

// A delay of 0 still completes on tick 1, because the callback is delivered by Advance and not
// inside Initialize.
TEST_F(AdNetworkTest, InitialisationCompletesOnTheNetworkThreadAfterItsTicksOrNever) {
    const std::pair<std::optional<int>, std::vector<int>> cases[] = {
        {3, {3}}, {0, {1}}, {std::nullopt, {}}};
    for (const auto& [after, expected] : cases) {
        SCOPED_TRACE(after ? std::to_string(*after) : "never");
        Make({}, after);
        ticks_ = 0;
        std::vector<int> done;
        std::vector<std::thread::id> threads;
        // Runs on the network's thread. It can use ticks_ and the vectors without a lock because
        // Tick does not return before the notifications are delivered.
        auto record = [&] {
            done.push_back(ticks_);
            threads.push_back(std::this_thread::get_id());
        };
        network_->Initialize(record);
        network_->Initialize(record);  // journalled and ignored
        Tick(600);
        // One entry at most, although Initialize was called twice with the same callback.
        EXPECT_EQ(done, expected);
        for (const std::thread::id thread : threads) {
            EXPECT_NE(thread, std::this_thread::get_id());
        }
    }
}

// Shown(1, 2, 3) after tick 1 opens at 2, rewards at 4 and closes at 5. The second show fails at
// 7, one tick after Show at 6, and the banner press is heard on that same tick. The third load of
// house-a fails at 6 + 30 = 36, the last tick run.
TEST_F(AdNetworkTest, EveryNotificationIsDeliveredOnTheOneNetworkThread) {
    AdUnitScript unit;
    // Turns are counted per unit: the two ads on house-a take the two fills, and the banner on
    // house-b starts again at the first.
    unit.loads = {Fill(1), Fill(1), Answer(AdLoadScript::Answer::Fail, 30)};
    unit.shows = {Shown(1, 2, 3), FailsToShow("Internal error")};
    AdNetwork& network = Make(unit);
    Heard heard;
    // The rewarded and the interstitial share a unit, so they take its turns one after the
    // other: every kind of notification comes once.
    std::vector<AdNetwork::AdId> ads = {network.CreateRewarded("house-a", Listen(heard)),
                                        network.CreateInterstitial("house-a", Listen(heard)),
                                        network.CreateBanner("house-b", {}, Listen(heard))};
    std::thread::id initialised;
    network.Initialize([&] { initialised = std::this_thread::get_id(); });
    for (const AdNetwork::AdId ad : ads) {
        network.Load(ad);
    }
    Tick();
    network.Show(ads[0]);
    Tick(5);
    network.Show(ads[1]);
    network.Show(ads[2]);
    network.PressBanner();
    // Takes the third turn of house-a, the failure, after the two fills have gone to the two ads.
    network.Load(ads[0]);
    Tick(30);
    EXPECT_EQ(heard.said,
              (std::vector<std::string>{"loaded@1", "loaded@1", "loaded@1", "opening@2", "reward@4",
                                        "closed@5", "failedToShow:Internal error@7", "opening@7",
                                        "failedToLoad:No fill@36"}));
    std::set<std::thread::id> threads(heard.threads.begin(), heard.threads.end());
    // Had initialisation never completed, this would add a default id as a second element and the
    // size check below would fail.
    threads.insert(initialised);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
    EXPECT_NE(*threads.begin(), std::thread::id());
}

// Destroy drops whatever is still to come. Release only ends the owner's hold: the load or show
// runs on and its listener is still called, so the listener's target must outlive it.
TEST_F(AdNetworkTest, DestroyCancelsEverythingPendingAndReleaseLetsItThroughFirst) {
    AdUnitScript unit;
    unit.loads = {Fill(2)};
    unit.shows = {Shown(1, 2, 5)};
    AdNetwork& network = Make(unit);
    Heard destroyedLoading, destroyedOnScreen, released, releasedOnScreen;
    const AdNetwork::AdId loading = network.CreateInterstitial("house-a", Listen(destroyedLoading));
    const AdNetwork::AdId released1 = network.CreateInterstitial("house-a", Listen(released));
    network.Load(loading);
    network.Load(released1);
    network.Release(released1);
    Tick();
    network.Destroy(loading);  // its fill was due next tick
    Tick(5);
    EXPECT_TRUE(destroyedLoading.said.empty());
    EXPECT_EQ(released.said, (std::vector<std::string>{"loaded@2"}));
    EXPECT_FALSE(network.IsLoaded(released1)) << "no longer the owner's";
    EXPECT_FALSE(network.IsLoaded(loading));

    const AdNetwork::AdId onScreen = Loaded(AdFormat::Rewarded, destroyedOnScreen);
    network.Show(onScreen);
    // With Shown(1, 2, 5) the ad opens on the first tick and the second brings shownTicks to 1,
    // one short of the reward.
    Tick(2);
    network.Destroy(onScreen);  // its reward was due next tick
    EXPECT_FALSE(network.FullScreen());
    // Twelve ticks after Show the close would also have been due, at 1 + 5 = 6, so both missing
    // notifications are covered.
    Tick(10);
    EXPECT_EQ(destroyedOnScreen.said, (std::vector<std::string>{At("opening", ticks_ - 11)}));

    const AdNetwork::AdId shown = Loaded(AdFormat::Rewarded, releasedOnScreen);
    network.Show(shown);
    Tick();
    network.Release(shown);
    Tick(10);
    // Eleven ticks have passed since Show: opening on the 1st, reward on the 3rd and close on the
    // 6th, although the ad was released after the 1st.
    EXPECT_EQ(releasedOnScreen.said,
              (std::vector<std::string>{At("opening", ticks_ - 10), At("reward", ticks_ - 8),
                                        At("closed", ticks_ - 5)}));
    // The released ad was dropped once its show had ended, so its id no longer names anything.
    network.Show(shown);  // gone: journalled and ignored
    EXPECT_FALSE(network.FullScreen());
}

TEST_F(AdNetworkTest, TheJournalHasCallsFromMainAndNotificationsFromTheNetworkWithTheirTicks) {
    engine::World world;
    const engine::World::Scope scope(world);
    AdUnitScript unit;
    unit.loads = {Fill(2)};
    AdNetwork& network = Make(unit);
    // An id of this form must not reach the journal; it is replaced by unit-1, unit-2 and so on in
    // order of first use, while house- names are written as they are.
    const std::string deployment = "ca-app-pub-3940256099942544/1033173712";
    Heard heard;
    const AdNetwork::AdId ours = network.CreateInterstitial("house-a", Listen(heard));
    const AdNetwork::AdId theirs = network.CreateRewarded(deployment, Listen(heard));
    network.CreateBanner("ca-app-pub-3940256099942544/6300978111", sdk::AdPosition::Top, {});
    network.Load(ours);
    network.Load(theirs);
    for (int tick = 0; tick < 2; ++tick) {
        // The clock steps before the network, so both have counted the same ticks when a
        // notification goes out.
        world.clock().Advance(0);
        Tick();
    }
    network.Show(theirs);
    world.clock().Advance(0);
    Tick();
    ASSERT_TRUE(network.FullScreen());
    EXPECT_EQ(network.FullScreen()->unit, "unit-1") << "the screen names it as the journal does";
    network.Destroy(theirs);
    // The ad is already destroyed, so the call is still journalled, marked as ignored and without
    // a unit.
    network.Load(theirs);
    // Uses the first id again and must get the same unit-1, not a new number.
    network.CreateInterstitial(deployment, {});

    std::vector<std::string> lines;
    std::ifstream in(folder_.path() / AdNetwork::kJournalName);
    std::string text, line;
    while (std::getline(in, line)) {
        // Keeps the raw lines as well, because the short form below leaves out fields in which an
        // id could still appear.
        text += line;
        const nlohmann::json entry = nlohmann::json::parse(line);
        std::string shown = entry.contains("call") ? "call " + entry["call"].get<std::string>()
                                                   : "notify " + entry["notify"].get<std::string>();
        // An entry without a unit is shown as "-".
        shown += " " + entry.value("unit", std::string("-"));
        shown += entry.contains("ignored") ? " ignored" : "";
        shown += " " + entry["thread"].get<std::string>() + "@" + entry["tick"].dump();
        lines.push_back(shown);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "call createInterstitial house-a main@0",
                         "call createRewarded unit-1 main@0",
                         "call createBanner unit-2 main@0",
                         "call load house-a main@0",
                         "call load unit-1 main@0",
                         "notify onLoaded house-a task@2",
                         "notify onLoaded unit-1 task@2",
                         "call show unit-1 main@2",
                         "notify onOpening unit-1 task@3",
                         "call destroy unit-1 main@3",
                         "call load - ignored main@3",
                         "call createInterstitial unit-1 main@3",
                     }));
    EXPECT_EQ(text.find("ca-app-pub"), std::string::npos) << text;
    EXPECT_TRUE(network.journal().error().empty());
}

// Networks can overlap: when the newer one ends, the older is live again, and with none left Live
// returns null.
TEST_F(AdNetworkTest, TheNewestNetworkIsLiveUntilItsDestructor) {
    EXPECT_EQ(AdNetwork::Live(), nullptr);
    {
        AdNetwork& older = Make();
        EXPECT_EQ(AdNetwork::Live(), &older);
        {
            AdNetwork newer(folder_.path());
            EXPECT_EQ(AdNetwork::Live(), &newer);
        }
        EXPECT_EQ(AdNetwork::Live(), &older);
        // The fixture owns the network that Make returned, so resetting its pointer runs the
        // destructor; the reference above must not be used afterwards.
        network_.reset();
    }
    EXPECT_EQ(AdNetwork::Live(), nullptr);
}

}  // namespace
