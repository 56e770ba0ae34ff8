// The adapter's downloads against the threaded network: retry delays, timeouts, late answers,
// the safe time before a show, and which unit loads next.
#include "ads/AdsFixture.h"

namespace {

using Tamsel::AdsLoadState;
using Tamsel::AdsType;
using testing_support::AdsSetup;
using testing_support::AdsTest;
using Answer = sdk::AdLoadScript::Answer;
using testing_support::LoadAnswer;

// What the adapter did with one type, tick by tick.
struct DownloadLog {
    // Starts and units grow together, so units[i] is the unit whose download began at tick
    // starts[i]. The other lists have their own indices and can be shorter.
    std::vector<std::uint64_t> starts;
    std::vector<std::string> units;
    std::vector<std::uint64_t> errors;
    std::vector<std::uint64_t> loads;
};

class AdsDownloadTest : public AdsTest {
protected:
    // Ticks `ticks` times, noting each download start, failure and load of `type`.
    DownloadLog Watch(AdsType type, int ticks) {
        // Works by comparing the adapter's state after each tick with the one before, so it logs
        // changes and not how long a state lasts. A change made and undone within one tick is not
        // seen.
        DownloadLog log;
        AdsLoadState previous = adapter().GetCurrentAdsLoadState(type);
        Tamsel::BaseAdsAdapter::Handler previousDownload = adapter().GetCurrentDownload(type);
        // A download already running when the watch begins has no change to notice, so it is
        // logged here with the current tick as its start.
        if (previous == AdsLoadState::Downloading) {
            log.starts.push_back(probe().tick());
            log.units.push_back(previousDownload ? previousDownload->_Id : "");
        }
        for (int i = 0; i < ticks; ++i) {
            probe().Tick();
            const AdsLoadState state = adapter().GetCurrentAdsLoadState(type);
            const auto download = adapter().GetCurrentDownload(type);
            // The second half catches a download that replaces another within one tick, where the
            // state reads Downloading both times and only the handler differs.
            if (state == AdsLoadState::Downloading &&
                (previous != AdsLoadState::Downloading || download != previousDownload)) {
                log.starts.push_back(probe().tick());
                log.units.push_back(download ? download->_Id : "");
            }
            if (state == AdsLoadState::Error && previous != AdsLoadState::Error) {
                log.errors.push_back(probe().tick());
            }
            if (state == AdsLoadState::Loaded && previous != AdsLoadState::Loaded) {
                log.loads.push_back(probe().tick());
            }
            previous = state;
            previousDownload = download;
        }
        return log;
    }
    // Clearing the other two types leaves the rewarded downloads as the only ones set up, which
    // keeps the counts in these tests to one type.
    static AdsSetup RewardedOnly() {
        AdsSetup setup;
        setup.banner.clear();
        setup.interstitial.clear();
        return setup;
    }
};

TEST_F(AdsDownloadTest, AUnitThatKeepsFailingWaitsLongerEachTimeUntilASuccessResetsIt) {
    sdk::AdNetworkScript script;
    const sdk::AdLoadScript fail = LoadAnswer(Answer::Fail, 10);
    // The script gives five failures, a fill, one more failure and a fill. The waits add up to 3 +
    // 5 + 7 + 9 + 9 + 3 = 36 s, so the 3600 ticks watched below, 60 s, leave room for the loads
    // themselves.
    script.units["house-rewarded"].loads = {fail, fail,
                                            fail, fail,
                                            fail, LoadAnswer(Answer::Fill, 10, 60),
                                            fail, LoadAnswer(Answer::Fill, 10)};
    StartAds(RewardedOnly(), script);
    ASSERT_TRUE(WaitForAdapter());
    const DownloadLog log = Watch(AdsType::RewardedVideo, 60 * 60);

    ASSERT_GE(log.starts.size(), 8u);
    ASSERT_GE(log.errors.size(), 6u);
    ASSERT_GE(log.loads.size(), 1u);
    // After the n-th failure in a row: 3, 5, 7, 9 and 9 s; after the success, 3 s again.
    const int waits[] = {3, 5, 7, 9, 9};
    // Failure i is followed by start i + 1, because start 0 is the first attempt. The first gap
    // must be 180 to 184 ticks; the 4 spare ticks allow for the steps between the wait's end and
    // the start being seen.
    for (std::size_t i = 0; i < 5; ++i) {
        const auto gap = static_cast<int>(log.starts[i + 1] - log.errors[i]);
        EXPECT_GE(gap, waits[i] * 60) << "after failure " << i + 1;
        EXPECT_LE(gap, waits[i] * 60 + 4) << "after failure " << i + 1;
    }
    // Start 5 is the fill and has no error, so from there the indices shift: start 6 fails as
    // errors[5], and start 7 is the retry after it.
    const auto afterSuccess = static_cast<int>(log.starts[7] - log.errors[5]);
    EXPECT_GE(afterSuccess, 3 * 60);
    EXPECT_LE(afterSuccess, 3 * 60 + 4);
    EXPECT_EQ(CountTracked("ADS_REWARD_LOADFAIL"), 6);
    EXPECT_EQ(Text(LastTracked("ADS_REWARD_LOADFAIL")->parameters, "error"), "No fill");
    EXPECT_GE(CountTracked("ADS_REWARDEDVIDEO_DOWNLOAD"), 2);
}

TEST_F(AdsDownloadTest, ALateLoadOfATimedOutAdNeverCountsForTheNextDownload) {
    AdsSetup setup = RewardedOnly();
    // One second is 60 ticks, so an answer due after 90 comes about 30 ticks after the first
    // download was given up. With no retry delay the second download is then under way, which is
    // the moment the late load could be mistaken for its own.
    setup.downloadTimeout = 1.0;
    setup.retryInterval = 0.0;
    sdk::AdNetworkScript script;
    // The first ad loads half a second after its download timed out, while the second,
    // which never answers, is being downloaded.
    script.units["house-rewarded"].loads = {LoadAnswer(Answer::Fill, 90),
                                            LoadAnswer(Answer::Silent, 0)};
    StartAds(setup, script);
    ASSERT_TRUE(WaitForAdapter());
    const DownloadLog log = Watch(AdsType::RewardedVideo, 300);

    // No load may be seen even for one tick, while at least three starts show that the adapter
    // went on trying after the late answer.
    EXPECT_TRUE(log.loads.empty());
    EXPECT_GE(log.starts.size(), 3u);
    EXPECT_FALSE(ads().IsRewardAvailable(""));
    EXPECT_EQ(CountTracked("ADS_REWARDEDVIDEO_DOWNLOAD"), 0);
    ASSERT_GE(CountTracked("ADS_REWARD_LOADFAIL"), 2);
    EXPECT_EQ(Text(LastTracked("ADS_REWARD_LOADFAIL")->parameters, "error"), "timeout");
}

TEST_F(AdsDownloadTest, AnAdIsShownOnlyFromOneSecondAfterItLoadedAndIsNotReloadedMeanwhile) {
    StartAds();
    ASSERT_TRUE(WaitForAdapter());
    ASSERT_TRUE(TickUntil([this] {
        return adapter().GetCurrentAdsLoadState(AdsType::Interstitial) == AdsLoadState::Loaded;
    }));
    const std::uint64_t loaded = probe().tick();
    const DownloadLog early = Watch(AdsType::Interstitial, 30);
    int continued = 0;
    // The callback adds 10 for a shown ad and 1 for a refusal, so a total of 1 means it was called
    // exactly once, with false, before the call returned.
    EXPECT_FALSE(ads().ShowInterstitial([&continued](bool shown) { continued += shown ? 10 : 1; },
                                        "restart"));
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(CountTracked("ADS_INTERSTITIAL_IMPRESSION"), 0);
    // 30 + 29 = 59 ticks after the load was seen, one short of a second, so the ad must still be
    // unavailable. Neither stretch may contain a new download start.
    const DownloadLog rest = Watch(AdsType::Interstitial, 29);
    EXPECT_TRUE(early.starts.empty() && rest.starts.empty());
    EXPECT_FALSE(ads().IsInterstitialAvailabie());

    ASSERT_TRUE(TickUntil([this] { return ads().IsInterstitialAvailabie(); }, 5));
    EXPECT_GE(probe().tick() - loaded, 60u);
    EXPECT_TRUE(ads().ShowInterstitial({}, "restart"));
}

TEST_F(AdsDownloadTest, LowPriorityUnitsAreTriedInTurn) {
    AdsSetup setup = RewardedOnly();
    // The default unit is the one tried first; the three placement units make up the low priority
    // group that takes turns.
    setup.rewarded = "house-r0";
    setup.rewardPlacements = "p1;house-r1;p2;house-r2;p3;house-r3";
    setup.retryInterval = 0.0;
    sdk::AdNetworkScript script;
    for (const char* unit : {"house-r1", "house-r2", "house-r3"}) {
        script.units[unit].loads = {LoadAnswer(Answer::Fail, 5)};
    }
    StartAds(setup, script);
    ASSERT_TRUE(WaitForAdapter());
    const DownloadLog log = Watch(AdsType::RewardedVideo, 60 * 30);
    ASSERT_GE(log.units.size(), 7u);
    const std::vector<std::string> first(log.units.begin(), log.units.begin() + 7);
    // The default unit comes once, then the three others go round twice in the order they were
    // given, so after house-r3 the turn returns to house-r1.
    EXPECT_EQ(first, (std::vector<std::string>{"house-r0", "house-r1", "house-r2", "house-r3",
                                               "house-r1", "house-r2", "house-r3"}));
}

TEST_F(AdsDownloadTest, AShowForAPlacementUsesItsUnit) {
    AdsSetup setup = RewardedOnly();
    setup.rewardPlacements = "shop;house-shop";
    StartAds(setup);
    ASSERT_TRUE(WaitForAdapter());
    // Waiting for the placement's own unit matters, because an ad ready for another unit would not
    // show that the placement was followed.
    ASSERT_TRUE(TickUntil([this] { return ads().IsRewardAvailable("", "shop"); }, 1800));
    EXPECT_TRUE(ads().ShowRewardVideo({}, "ShopUI", "coin", "shop"));
    ASSERT_TRUE(TickUntil([this] { return network().FullScreen().has_value(); }));
    EXPECT_EQ(network().FullScreen()->unit, "house-shop");
}

}  // namespace
