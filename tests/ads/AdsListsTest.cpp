// Which units the adapter keeps, in which priority, from the configuration's id lists and
// placement strings; and the banner, wanted or not, with or without a unit.
#include "ads/AdsFixture.h"
#include "engine/EngineTestSupport.h"

namespace {

using engine_test::PrintTo;

using Tamsel::AdsType;
using testing_support::AdsSetup;
using testing_support::AdsTest;

// Boots the game with a given set of unit ids and placement strings, waits until the adapter has
// built its lists, and compares them with the expected ids in order. The list test reads the
// result once; the banner test follows one manager through time, from boot over the load to
// explicit show, move and hide calls. The setup must be complete before StartAds, which writes the
// configuration and places the manager.
struct ListCase {
    std::string name;
    AdsSetup setup;
    std::vector<std::string> high;
    std::vector<std::string> low;
    std::map<std::string, std::string> rewardPlacements;
};

AdsSetup Units(std::string rewarded, std::string interstitial, std::string banner,
               std::string rewardPlacements = {}, std::string interstitialPlacements = {}) {
    AdsSetup setup;
    setup.rewarded = std::move(rewarded);
    setup.interstitial = std::move(interstitial);
    setup.banner = std::move(banner);
    setup.rewardPlacements = std::move(rewardPlacements);
    setup.interstitialPlacements = std::move(interstitialPlacements);
    return setup;
}

// Two interstitial units stay configured while their type is switched off, so neither house-i0 may
// reach the high list nor house-i1 the low one.
AdsSetup WithoutInterstitials() {
    AdsSetup setup = Units("house-r0", "house-i0;house-i1", "house-b0");
    setup.support[static_cast<std::size_t>(AdsType::Interstitial)] = false;
    return setup;
}

class AdsListsTest : public AdsTest, public testing::WithParamInterface<ListCase> {
protected:
    // Reduces the handlers to their ids in list order, so that a wrong order fails the comparison
    // as well as a wrong unit.
    static std::vector<std::string> Ids(const std::vector<Tamsel::BaseAdsAdapter::Handler>& list) {
        std::vector<std::string> ids;
        for (const auto& handler : list) {
            ids.push_back(handler->_Id);
        }
        return ids;
    }
};

TEST_P(AdsListsTest, DefaultUnitsComeFirstThenPlacementsThenFurtherUnits) {
    StartAds(GetParam().setup);
    ASSERT_TRUE(WaitForAdapter());
    EXPECT_EQ(Ids(adapter().mAdHighPriorityList), GetParam().high);
    EXPECT_EQ(Ids(adapter().mAdLowPriorityList), GetParam().low);
    // Counts handlers across both lists: PlacementsByPairThenFurtherUnitsByIndex expects 3 high
    // and 5 low, so 8 handlers, with house-r0 counted once although a placement names it again.
    EXPECT_EQ(adapter().mAdDownloadHandler.size(), GetParam().high.size() + GetParam().low.size());
    EXPECT_EQ(ads().mRewardAdPlacementConfig, GetParam().rewardPlacements);
}

// In a placement string, names and units alternate: "shop;house-r2;menu;house-r0;odd" yields shop
// and menu, while odd has no unit to go with it. house-r0 is already a default unit, so its
// placement adds no second entry. After house-r2 comes house-p1 from the interstitial placements,
// then the further units house-r1, house-i1 and house-i2.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsListsTest,
    testing::Values(
        ListCase{"OneUnitPerType",
                 Units("house-r0", "house-i0", "house-b0"),
                 {"house-r0", "house-i0", "house-b0"},
                 {},
                 {}},
        ListCase{"TrailingPlacementNameIgnored",
                 Units("house-r0", "", "", "a;house-1;b"),
                 {"house-r0"},
                 {"house-1"},
                 {{"a", "house-1"}}},
        ListCase{"RepeatedPlacementKeepsTheLastForShowsAndLoadsBoth",
                 Units("house-r0", "", "", "a;house-1;a;house-2"),
                 {"house-r0"},
                 {"house-1", "house-2"},
                 {{"a", "house-2"}}},
        ListCase{"EmptyPlacementString", Units("house-r0", "", ""), {"house-r0"}, {}, {}},
        ListCase{"PlacementsByPairThenFurtherUnitsByIndex",
                 Units("house-r0;house-r1", "house-i0;house-i1;house-i2", "house-b0",
                       "shop;house-r2;menu;house-r0;odd", "a;house-p1;b"),
                 {"house-r0", "house-i0", "house-b0"},
                 {"house-r2", "house-p1", "house-r1", "house-i1", "house-i2"},
                 {{"menu", "house-r0"}, {"shop", "house-r2"}}},
        ListCase{
            "DisabledTypeGetsNoUnit", WithoutInterstitials(), {"house-r0", "house-b0"}, {}, {}}),
    testing_support::NamedCase{});

struct BannerCase {
    std::string name;
    // GameAds asks for the banner once the profile exists; the bare manager never does.
    bool gameAds;
    std::string unit;
    bool shownAfterLoad;
};

class AdsBannerTest : public AdsTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(AdsBannerTest, TheBannerIsOnScreenOnlyWhenWanted) {
    AdsSetup setup;
    setup.gameAds = GetParam().gameAds;
    setup.banner = GetParam().unit;
    std::vector<bool> changes;
    // Subscribed before the boot, so that a change announced while the manager starts is recorded
    // too.
    const auto token = Tamsel::AdsManager::EventOnBannerAdsChanged.Subscribe(
        [&](bool on) { changes.push_back(on); });
    StartAds(setup);
    ASSERT_TRUE(WaitForAdapter());
    probe().Tick(2);
    // The flag holds the wish, not the outcome: it is also set in the case without a unit, where
    // no banner appears.
    EXPECT_EQ(adapter().mBannerAdVisibility, GetParam().gameAds) << "wanted before any loaded";
    EXPECT_FALSE(network().Banner());

    // The banner routine starts 2 s after the others; its ad loads half a second later.
    probe().Tick(60 * 4);
    // 240 ticks at 60 a second are 4 s, which leaves about 1.5 s after the load expected at 2.5 s.
    EXPECT_EQ(network().Banner().has_value(), GetParam().shownAfterLoad);
    if (GetParam().shownAfterLoad) {
        EXPECT_EQ(network().Banner()->unit, GetParam().unit);
        EXPECT_EQ(network().Banner()->position, sdk::AdPosition::Bottom);
        EXPECT_TRUE(!changes.empty() && changes.back());
    }

    ads().ShowBanner();
    ads().SetBannerPosition(Tamsel::BannerPosition::Top);
    probe().Tick(2);
    // The explicit request brings up the banner that the bare manager had kept hidden. Without a
    // unit there is still nothing to show, so the position check below is guarded.
    EXPECT_EQ(network().Banner().has_value(), !GetParam().unit.empty());
    if (network().Banner()) {
        EXPECT_EQ(network().Banner()->position, sdk::AdPosition::Top);
    }
    ads().HideBanner();
    probe().Tick(2);
    EXPECT_FALSE(network().Banner());
    EXPECT_FALSE(adapter().mBannerAdVisibility);
    Tamsel::AdsManager::EventOnBannerAdsChanged.Unsubscribe(token);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsBannerTest,
    testing::Values(BannerCase{"WantedBeforeItLoadsIsShownOnLoad", true, "house-banner", true},
                    BannerCase{"LoadedWhileNotWantedIsHidden", false, "house-banner", false},
                    BannerCase{"WithoutABannerUnitNothingHappens", true, "", false}),
    testing_support::NamedCase{});

}  // namespace
