// The game's facade over the real manager, adapter, dispatcher and threaded network: what each
// situation does to the game's callback, the player's popup and the tracked events.
#include "ads/AdsFixture.h"

namespace {

using testing_support::AdsSetup;
using testing_support::AdsTest;

// Calls the facade in a prepared situation and checks two moments: what has happened when the call
// returns, without a tick in between, and what has been added once a showing ad is finished. The
// expected values are for that call alone, so events and traces are cut at the lengths noted just
// before it. Two further tests cover the separate attribution channel and a manager without its
// configuration.
enum class Situation { NoManager, NoNetwork, NothingLoaded, Loaded, AlreadyShowing };
enum class Kind { Interstitial, Rewarded };

struct FacadeCase {
    std::string name;
    Situation situation;
    Kind kind;
    // The game's callback at once, and once the ad on screen has been watched to its end.
    int callbacksAtOnce;
    int callbacksAfterTheAd;
    bool popup;
    // Tracked for this call.
    std::vector<std::string> tracked;
    // The "ads" traces of this call, "what:type".
    std::vector<std::string> traces;
};

class GameAdsFacadeTest : public AdsTest, public testing::WithParamInterface<FacadeCase> {};

// Counts the calls and remembers whether one came from another thread: onMain stays false after
// the first miss. The callback may run long after Show has returned, so both referenced variables
// must live in the test body.
void Show(Kind kind, int& callbacks, bool& onMain, std::thread::id main) {
    auto callback = [&callbacks, &onMain, main] {
        ++callbacks;
        onMain = onMain && std::this_thread::get_id() == main;
    };
    if (kind == Kind::Interstitial) {
        inkguard::GameAds::ShowInterstitial(callback, "restart");
    } else {
        inkguard::GameAds::ShowReward(callback, "IngameMenuUI", "skiplevel");
    }
}

TEST_P(GameAdsFacadeTest, TheCallbackPopupAndEventsFollowTheSituation) {
    const FacadeCase& c = GetParam();
    AdsSetup setup;
    sdk::AdNetworkScript script;
    if (c.situation == Situation::NoNetwork) {
        setup.reachability = engine::NetworkReachability::NotReachable;
    }
    if (c.situation == Situation::NothingLoaded) {
        script.otherUnits.loads = {
            testing_support::LoadAnswer(sdk::AdLoadScript::Answer::Silent, 0)};
    }
    // Without a placed manager, manager_ stays null, so ads(), adapter() and network() may not be
    // used in that situation.
    StartAds(setup, script, c.situation != Situation::NoManager);
    if (c.situation == Situation::Loaded || c.situation == Situation::AlreadyShowing) {
        ASSERT_TRUE(WaitForFullScreenAds());
    } else {
        probe().Tick(300);
    }
    int earlier = 0;
    bool earlierOnMain = true;
    if (c.situation == Situation::AlreadyShowing) {
        // The ad already open gets its own counter, so its callback cannot be mistaken for that of
        // the refused call.
        Show(c.kind, earlier, earlierOnMain, main_);
        ASSERT_TRUE(TickUntil([this] { return network().FullScreen().has_value(); }));
        probe().Tick(2);
    }
    // An earlier show has left its own request and impression entries; the slices below start
    // after them.
    const std::size_t trackedBefore = tracked_->events.size();
    const std::size_t tracesBefore = AdsTraces().size();

    int callbacks = 0;
    bool onMain = true;
    Show(c.kind, callbacks, onMain, main_);
    EXPECT_EQ(callbacks, c.callbacksAtOnce);
    const std::vector<std::string> names = TrackedNames();
    EXPECT_EQ(
        std::vector<std::string>(names.begin() + static_cast<long>(trackedBefore), names.end()),
        c.tracked);
    // AdsTraces builds a new vector on every call, so both iterators have to come from this one
    // copy. For RewardNothingLoaded the slice holds request:RewardedVideo and then
    // unavailable:RewardedVideo.
    const std::vector<std::string> traces = AdsTraces();
    EXPECT_EQ(
        std::vector<std::string>(traces.begin() + static_cast<long>(tracesBefore), traces.end()),
        c.traces);
    EXPECT_EQ(NoRewardPopupShown(), c.popup);

    if (c.kind == Kind::Rewarded && c.callbacksAfterTheAd == 1) {
        EXPECT_TRUE(game().isShowVideoAd) << "set until the video's result arrives";
    }
    // Holds for Loaded and AlreadyShowing. In the second, the ad finished here is the earlier one,
    // which then runs its own callback. manager_ is tested first because ads() dereferences it.
    if (manager_ && ads().IsFullscreenAdShowing()) {
        ASSERT_TRUE(TickUntil([this] { return network().FullScreen().has_value(); }));
        network().FinishFullScreen();
        ASSERT_TRUE(TickUntil([this] { return !ads().IsFullscreenAdShowing(); }));
    }
    probe().Tick(120);
    // The total catches a repeated call: InterstitialLoaded gives 0 + 1, InterstitialWhileOneShows
    // 1 + 0.
    EXPECT_EQ(callbacks, c.callbacksAtOnce + c.callbacksAfterTheAd);
    // Both flags start true and stay so if nothing was called, so the counts are needed beside
    // them.
    EXPECT_TRUE(onMain && earlierOnMain);
    EXPECT_EQ(earlier, c.situation == Situation::AlreadyShowing ? 1 : 0);
    EXPECT_FALSE(game().isShowVideoAd);
}

const std::vector<std::string> kNone;

// In each situation an interstitial calls back exactly once, immediately or after the ad, so the
// game can go on; a rewarded video calls back just in RewardLoaded. A request is tracked when a
// manager, a network and a free screen are there, even if nothing is loaded, and an impression
// follows when an ad is shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameAdsFacadeTest,
    testing::Values(FacadeCase{"InterstitialWithoutManager", Situation::NoManager,
                               Kind::Interstitial, 1, 0, false, kNone, kNone},
                    FacadeCase{"RewardWithoutManager",
                               Situation::NoManager,
                               Kind::Rewarded,
                               0,
                               0,
                               true,
                               kNone,
                               {"unavailable:RewardedVideo"}},
                    FacadeCase{"InterstitialWithoutNetwork", Situation::NoNetwork,
                               Kind::Interstitial, 1, 0, false, kNone, kNone},
                    FacadeCase{"RewardWithoutNetwork",
                               Situation::NoNetwork,
                               Kind::Rewarded,
                               0,
                               0,
                               true,
                               kNone,
                               {"unavailable:RewardedVideo"}},
                    FacadeCase{"InterstitialNothingLoaded",
                               Situation::NothingLoaded,
                               Kind::Interstitial,
                               1,
                               0,
                               false,
                               {"ADS_INTERSTITIAL_REQUEST"},
                               {"request:Interstitial"}},
                    FacadeCase{"RewardNothingLoaded",
                               Situation::NothingLoaded,
                               Kind::Rewarded,
                               0,
                               0,
                               true,
                               {"ADS_REWARD_REQUEST"},
                               {"request:RewardedVideo", "unavailable:RewardedVideo"}},
                    FacadeCase{"InterstitialLoaded",
                               Situation::Loaded,
                               Kind::Interstitial,
                               0,
                               1,
                               false,
                               {"ADS_INTERSTITIAL_REQUEST", "ADS_INTERSTITIAL_IMPRESSION"},
                               {"request:Interstitial", "impression:Interstitial"}},
                    FacadeCase{"RewardLoaded",
                               Situation::Loaded,
                               Kind::Rewarded,
                               0,
                               1,
                               false,
                               {"ADS_REWARD_REQUEST", "ADS_REWARD_IMPRESSION"},
                               {"request:RewardedVideo", "impression:RewardedVideo"}},
                    FacadeCase{"InterstitialWhileOneShows",
                               Situation::AlreadyShowing,
                               Kind::Interstitial,
                               1,
                               0,
                               false,
                               kNone,
                               {"refused:Interstitial"}},
                    FacadeCase{"RewardWhileOneShows",
                               Situation::AlreadyShowing,
                               Kind::Rewarded,
                               0,
                               0,
                               false,
                               kNone,
                               {"refused:RewardedVideo"}}),
    testing_support::NamedCase{});

TEST_F(AdsTest, GameAdsAnInterstitialTellsTheAttributionServiceOfItsView) {
    StartAds();
    ASSERT_TRUE(WaitForFullScreenAds());
    inkguard::GameAds::ShowInterstitial({}, "restart");
    // Nothing has ticked since the call, so the view is reported inside it. It goes to the limited
    // list, while the tracked list gets the request and the impression.
    ASSERT_EQ(limited_->events.size(), 1u);
    EXPECT_EQ(limited_->events[0].name, "af_ad_view_interstitial");
    const testing_support::TrackedEvent* impression = LastTracked("ADS_INTERSTITIAL_IMPRESSION");
    ASSERT_NE(impression, nullptr);
    // The location passed to the call turns up in the impression's parameters and again in the
    // game's own interstitial event.
    EXPECT_EQ(Text(impression->parameters, "location"), "restart");
    EXPECT_EQ(Events("interstitial").back()["location"], "restart");
}

TEST_F(AdsTest, GameAdsTheManagerWithoutItsConfigurationSaysSoAndShowsNothing) {
    AdsSetup setup;
    setup.withoutConfig = true;
    StartAds(setup);
    probe().Tick(300);
    bool errorLogged = false;
    for (const auto& event : Events("error")) {
        errorLogged =
            errorLogged || event["value"] == "AdsManager does not have correct Ads Config";
    }
    EXPECT_TRUE(errorLogged);
    EXPECT_FALSE(ads()._Adapter);
    // The manager counts as inited although it has no adapter, so the calls below must cope with a
    // null _Adapter.
    EXPECT_TRUE(ads().mInited);

    int callbacks = 0;
    inkguard::GameAds::ShowInterstitial([&callbacks] { ++callbacks; }, "restart");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(TrackedNames(), std::vector<std::string>{"ADS_INTERSTITIAL_REQUEST"});
    inkguard::GameAds::ShowReward([&callbacks] { ++callbacks; }, "ShopUI", "coin");
    // Still 1: the interstitial's callback ran at once, the reward's did not, and the popup took
    // its place.
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(NoRewardPopupShown());

    // Called directly, the update reports the absent adapter as a logged error.
    ads().UpdateAdThread();
    EXPECT_EQ(Events("error").back()["value"], "AdsManager is not inited correctly!");
}

}  // namespace
