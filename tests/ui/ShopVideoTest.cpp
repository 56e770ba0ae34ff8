// The shop's and the skin screen's coins for a rewarded video: paid once per earned reward.
#include "ads/AdsFixture.h"
#include "engine/EngineTestSupport.h"

namespace {

using engine_test::PrintTo;

using Reward = sdk::AdShowScript::Reward;
using testing_support::AdsTest;
using testing_support::ShowAnswer;

struct OfferCase {
    std::string name;
    // The control pressed, below Canvas/ShopUI, and the location it asks the ads for.
    std::string control;
    std::string location;
    // The operation the control is bound to.
    std::string operation;
    // Whether the not-enough-coins popup is opened first (the skin screen's offer is in it).
    bool fromPopup;
};

// Both offers run through the same tests; the base fixture supplies the scripted ad network, and
// the probe drives the scene by taps and calls.
class ShopVideoTest : public AdsTest, public testing::WithParamInterface<OfferCase> {
protected:
    // Waits for the ads before the shop opens, so the later tap finds a video ready. For the skin
    // screen it then taps a skin the player can't pay for, which is what opens the popup.
    void OpenOffer(const OfferCase& c, sdk::AdNetworkScript script) {
        StartAds({}, std::move(script));
        ASSERT_TRUE(WaitForFullScreenAds());
        probe().RunStep({{"call", "GameControler.ShowShop"}});
        probe().Tick(2);
        if (c.fromPopup) {
            Tap("Skins/Hair/Hair3");
            ASSERT_TRUE(PopupShown());
        }
    }
    void Tap(const std::string& path) { probe().RunStep({{"tap", "Canvas/ShopUI/" + path}}); }
    bool PopupShown() { return probe().Report()["ui"]["shop"]["popupNotEnoughCoin"] == true; }
    // Presses the offer and answers the video; true once the ad has closed.
    bool Watch(const OfferCase& c, bool toTheEnd) {
        Tap(c.control);
        // The tap only asks for the video, which may come up some ticks later. If none appears in
        // time the answer is false, and the caller's ASSERT_TRUE stops the test.
        if (!TickUntil([this] { return network().FullScreen().has_value(); })) {
            return false;
        }
        // A second press while the video plays asks for nothing more.
        probe().RunStep({{"call", c.operation}});
        toTheEnd ? network().FinishFullScreen() : network().CloseFullScreen();
        return TickUntil([this] { return !ads().IsFullscreenAdShowing(); }, 200);
    }
};

TEST_P(ShopVideoTest, AnEarnedVideoPaysTenCoinsOnceAndSavesThem) {
    const OfferCase& c = GetParam();
    sdk::AdNetworkScript script;
    script.units["house-rewarded"].shows = {ShowAnswer(Reward::BeforeClose)};
    OpenOffer(c, script);
    // Read before the video, so the check is on the difference the reward makes.
    const int saved = profile().m_coin;

    ASSERT_TRUE(Watch(c, true));
    // Time for the whole payout: the coins sound one by one, ten sounds for ten coins.
    probe().Tick(120);

    EXPECT_EQ(profile().m_coin, saved + 10);
    EXPECT_EQ(CountSfx("Coins_Notification_01"), 10);
    EXPECT_FALSE(PopupShown());
    // Starting again must show the same count: the coins were saved, and the start pays nothing
    // more.
    Start().Tick(2);
    EXPECT_EQ(profile().m_coin, saved + 10);
}

TEST_P(ShopVideoTest, TwoEarnedVideosPayTwice) {
    const OfferCase& c = GetParam();
    sdk::AdNetworkScript script;
    // One answer for each showing, in order.
    script.units["house-rewarded"].shows = {ShowAnswer(Reward::BeforeClose),
                                            ShowAnswer(Reward::BeforeClose)};
    OpenOffer(c, script);

    ASSERT_TRUE(Watch(c, true));
    probe().Tick(120);
    ASSERT_TRUE(WaitForFullScreenAds());
    // The first payout closed the popup, so the skin is tapped again; this relies on ten coins
    // still being too few for it.
    if (c.fromPopup) {
        Tap("Skins/Hair/Hair3");
    }
    ASSERT_TRUE(Watch(c, true));
    probe().Tick(120);

    EXPECT_EQ(profile().m_coin, 20);
}

TEST_P(ShopVideoTest, AVideoClosedEarlyPaysNothingAndLeavesThePopup) {
    const OfferCase& c = GetParam();
    sdk::AdNetworkScript script;
    // The script would grant a reward, so it is the early close alone that keeps the coins at 0.
    script.units["house-rewarded"].shows = {ShowAnswer(Reward::BeforeClose)};
    OpenOffer(c, script);

    ASSERT_TRUE(Watch(c, false));
    probe().Tick(120);

    EXPECT_EQ(profile().m_coin, 0);
    // The skin screen's popup stays open and the shop never had one, so one comparison serves both
    // offers.
    EXPECT_EQ(PopupShown(), c.fromPopup);
    // An ASSERT, because the pointer to the last such event is followed just below.
    ASSERT_EQ(CountTracked("ADS_REWARD_SKIP"), 1);
    const testing_support::TrackedEvent* skip = LastTracked("ADS_REWARD_SKIP");
    EXPECT_EQ(Text(skip->parameters, "location"), c.location);
    EXPECT_EQ(Text(skip->parameters, "type"), "coin");
}

TEST_P(ShopVideoTest, WithoutAVideoThePlayerIsToldAndPaidNothing) {
    const OfferCase& c = GetParam();
    // OpenOffer can't be used here: it insists on full-screen ads being ready, and this test needs
    // there to be none.
    StartAds({}, {}, false);
    probe().RunStep({{"call", "GameControler.ShowShop"}});
    probe().Tick(2);
    if (c.fromPopup) {
        Tap("Skins/Hair/Hair3");
    }

    Tap(c.control);
    probe().Tick(60);

    EXPECT_TRUE(NoRewardPopupShown());
    EXPECT_EQ(profile().m_coin, 0);
    EXPECT_EQ(CountSfx("common_button"), 1) << "the offer itself makes no click";
}

INSTANTIATE_TEST_SUITE_P(Offers, ShopVideoTest,
                         testing::Values(OfferCase{"Shop", "WatchVideo", "ShopUI",
                                                   "ShopUI.WatchAdsToGetCoin", false},
                                         OfferCase{"SkinScreen", "NotEnoughCoin/Panel/WatchVideo",
                                                   "SkinUI", "SkinUI.CoinAdsClick", true}),
                         testing_support::NamedCase{});

}  // namespace
