// How a rewarded video ends: earned before or just after its close, skipped, never rewarded,
// or never shown at all; and the listener volume while a full-screen ad is open.
#include "ads/AdsFixture.h"

namespace {

using testing_support::AdsSetup;
using testing_support::AdsTest;
using Reward = sdk::AdShowScript::Reward;
using testing_support::FailedShow;
using testing_support::ShowAnswer;

// Shows full-screen ads through the game's facade and follows them to their end, with the
// network's answers scripted before the start. The test plays the viewer by finishing or closing
// the ad itself. In the timed cases, a listener volume of 1 marks the handled close and
// IsFullscreenAdShowing turning false marks the result; the ticks between them tell an immediate
// result from one that waited for a late reward. Payment, skip event and traces are compared after
// that.
enum class Viewer { WatchesToTheEnd, ClosesEarly };

struct RewardCase {
    std::string name;
    sdk::AdShowScript show;
    Viewer viewer;
    bool earned;
    // Ticks from the handled close to the result: at least, and at most.
    int atLeast;
    int atMost;
};

class AdsRewardTest : public AdsTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(AdsRewardTest, TheGamesCallbackRunsOnlyForAnEarnedReward) {
    const RewardCase& c = GetParam();
    sdk::AdNetworkScript script;
    // StartAds takes the script by value, so the show has to be entered before that call.
    script.units["house-rewarded"].shows = {c.show};
    StartAds({}, script);
    ASSERT_TRUE(WaitForFullScreenAds());

    int paid = 0;
    inkguard::GameAds::ShowReward([&paid] { ++paid; }, "ShopUI", "coin");
    ASSERT_TRUE(TickUntil([this] { return ads()._Adapter->FullscreenAdShowing(); }));
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    if (c.viewer == Viewer::WatchesToTheEnd) {
        network().FinishFullScreen();
    } else {
        network().CloseFullScreen();
    }
    // The volume comes back once the close has been handled, which gives the tick that atLeast and
    // atMost count from.
    ASSERT_TRUE(TickUntil([] { return engine::AudioListener::volume() == 1.0f; }));
    const std::uint64_t closed = probe().tick();
    // 200 ticks lie well above the largest atMost, 72, so a somewhat late result fails with its
    // measured number and not with a timeout.
    ASSERT_TRUE(TickUntil([this] { return !ads().IsFullscreenAdShowing(); }, 200));
    const auto ended = static_cast<int>(probe().tick() - closed);
    EXPECT_GE(ended, c.atLeast);
    EXPECT_LE(ended, c.atMost);
    EXPECT_FALSE(game().isShowVideoAd);
    // Two more seconds let a second payment, or a skip event after a payment, turn up in the
    // counts.
    probe().Tick(120);

    EXPECT_EQ(paid, c.earned ? 1 : 0);
    EXPECT_EQ(CountTracked("ADS_REWARD_SKIP"), c.earned ? 0 : 1);
    if (!c.earned) {
        const testing_support::TrackedEvent* skip = LastTracked("ADS_REWARD_SKIP");
        EXPECT_EQ(Text(skip->parameters, "location"), "ShopUI");
        EXPECT_EQ(Text(skip->parameters, "type"), "coin");
    }
    EXPECT_EQ(AdsTraces().back(), c.earned ? "reward:RewardedVideo" : "skip:RewardedVideo");
}

// The reward wait after a close without the reward: 34 waits of 0.03 s, two ticks each.
constexpr int kRewardWaitTicks = 68;

// SkippedBeforeTheCountdownEnds has the same script as EarnedBeforeTheClose and differs in the
// viewer alone. Both cases without a reward end 64 to 72 ticks after the close; the late reward
// comes after about 30 and cuts the wait short, hence 28 to 36.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsRewardTest,
    testing::Values(RewardCase{"EarnedBeforeTheClose", ShowAnswer(Reward::BeforeClose),
                               Viewer::WatchesToTheEnd, true, 0, 2},
                    RewardCase{"SkippedBeforeTheCountdownEnds", ShowAnswer(Reward::BeforeClose),
                               Viewer::ClosesEarly, false, kRewardWaitTicks - 4,
                               kRewardWaitTicks + 4},
                    RewardCase{"EarnedHalfASecondAfterTheClose", ShowAnswer(Reward::AfterClose, 30),
                               Viewer::WatchesToTheEnd, true, 28, 36},
                    RewardCase{"NeverEarned", ShowAnswer(Reward::Never), Viewer::WatchesToTheEnd,
                               false, kRewardWaitTicks - 4, kRewardWaitTicks + 4}),
    testing_support::NamedCase{});

TEST_F(AdsTest, AdsAFailedShowEndsWithoutRewardAndTheNextAdShows) {
    sdk::AdNetworkScript script;
    // The first show of the unit fails and the second follows a default script, which lets the
    // same unit succeed later in the test.
    script.units["house-rewarded"].shows = {FailedShow("Ad was already used"), {}};
    script.units["house-interstitial"].shows = {FailedShow("Ad was already used"), {}};
    StartAds({}, script);
    ASSERT_TRUE(WaitForFullScreenAds());

    int paid = 0;
    inkguard::GameAds::ShowReward([&paid] { ++paid; }, "ShopUI", "coin");
    ASSERT_TRUE(ads().IsFullscreenAdShowing());
    // 60 ticks are fewer than the 68 of the reward wait, so a failed show must end without sitting
    // it out.
    ASSERT_TRUE(TickUntil([this] { return !ads().IsFullscreenAdShowing(); }, 60));
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(game().isShowVideoAd);
    EXPECT_EQ(CountTracked("ADS_REWARD_SKIP"), 1);

    int continued = 0;
    inkguard::GameAds::ShowInterstitial([&continued] { ++continued; }, "restart");
    ASSERT_TRUE(ads().IsFullscreenAdShowing());
    // The failure has not arrived yet. When it does, the game continues all the same, unlike after
    // the failed rewarded video, whose callback does not run.
    EXPECT_EQ(continued, 0);
    ASSERT_TRUE(TickUntil([this] { return !ads().IsFullscreenAdShowing(); }, 60));
    EXPECT_EQ(continued, 1);

    // The failed ads were let go; fresh ones load and show.
    ASSERT_TRUE(WaitForFullScreenAds());
    inkguard::GameAds::ShowReward([&paid] { ++paid; }, "ShopUI", "coin");
    ASSERT_TRUE(TickUntil([this] { return network().FullScreen().has_value(); }));
    network().FinishFullScreen();
    ASSERT_TRUE(TickUntil([&paid] { return paid == 1; }));
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(AdsTest, AdsTheListenerIsSilentWhileAnInterstitialIsOpenAndHearsAfterItsClose) {
    StartAds();
    ASSERT_TRUE(WaitForFullScreenAds());
    std::vector<float> heardInCallback;
    bool stateClearedBeforeCallback = false;
    inkguard::GameAds::ShowInterstitial(
        [&] {
            // Samples volume and state inside the callback, where the game goes on: the sound must
            // be back and the showing state cleared by then.
            heardInCallback.push_back(engine::AudioListener::volume());
            stateClearedBeforeCallback = !ads().IsFullscreenAdShowing();
        },
        "restart");
    ASSERT_TRUE(TickUntil([this] { return adapter().FullscreenAdShowing(); }));
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    // Longer than the re-check interval of a ready ad: the ad on screen is never let go.
    for (int i = 0; i < 400; ++i) {
        EXPECT_FALSE(ads().IsInterstitialAvailabie());
        probe().Tick();
    }
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    network().CloseFullScreen();
    ASSERT_TRUE(TickUntil([&] { return !heardInCallback.empty(); }));
    probe().Tick(60);
    // A single element proves that the callback ran once; its value is the restored volume.
    EXPECT_EQ(heardInCallback, std::vector<float>{1.0f});
    EXPECT_TRUE(stateClearedBeforeCallback);
    EXPECT_EQ(AdsTraces().back(), "close:Interstitial");
}

}  // namespace
