// The adapter's hand-over from the network thread and its guards against notifications that
// concern nothing on screen; the deployment's ad units in place of the shipped ones.
#include <fstream>

#include "ads/AdsFixture.h"
#include "framework/services/DeploymentSettings.h"

namespace {

using testing_support::AdsSetup;
using testing_support::AdsTest;

// The real adapter, with its notification handlers reachable and the thread that built its
// download lists noted.
class WatchedAdapter final : public Tamsel::AdmobAdapter {
public:
    std::thread::id listsBuiltOn;

    void UpdateDownloadList() override {
        listsBuiltOn = std::this_thread::get_id();
        AdmobAdapter::UpdateDownloadList();
    }
    using AdmobAdapter::OnEarnedReward;
    using AdmobAdapter::OnFullScreenClosed;
};

class AdsAdapterTest : public AdsTest {
protected:
    WatchedAdapter& PlaceAdapter() {
        StartAds({}, {}, false);
        auto& holder = engine::SceneObject::Create("AdsAdapter");
        WatchedAdapter& watched = holder.AddComponent<WatchedAdapter>();
        Tamsel::BaseAdapterConfig config;
        Tamsel::PlatformConfig block;
        block.InterstitialId = "house-interstitial";
        block.RewardedVideoId = "house-rewarded";
        config.Android = block;
        watched.Init(config);
        EXPECT_TRUE(TickUntil([&watched] { return watched.IsInited(); }));
        watched.StartAdsThread();
        return watched;
    }
};

TEST_F(AdsAdapterTest, TheNetworksInitialisationIsFinishedOnTheMainThread) {
    const WatchedAdapter& watched = PlaceAdapter();
    EXPECT_EQ(watched.listsBuiltOn, main_);
    EXPECT_EQ(watched.mAdHighPriorityList.size(), 2u);
}

TEST_F(AdsAdapterTest, ACloseOrRewardOfAnAdNotOnScreenChangesNothing) {
    WatchedAdapter& watched = PlaceAdapter();
    // The game's own volume, which only a full-screen ad's opening and close may change.
    engine::AudioListener::SetVolume(0.5f);
    watched.OnFullScreenClosed(1);
    watched.OnEarnedReward(1);
    EXPECT_FALSE(watched.FullscreenAdShowing());
    EXPECT_FALSE(watched.mHaveRewarded);
    EXPECT_EQ(engine::AudioListener::volume(), 0.5f);

    ASSERT_TRUE(TickUntil([&watched] { return watched.IsRewardAdAvailable({}); }));
    std::vector<bool> results;
    ASSERT_TRUE(watched.ShowAdsReward([&results](bool earned) { results.push_back(earned); }, {}));
    sdk::AdNetwork& net = *watched.Network();
    ASSERT_TRUE(TickUntil([&] { return watched.FullscreenAdShowing(); }));
    const sdk::AdNetwork::AdId shown = net.FullScreen()->ad;
    watched.OnEarnedReward(shown + 1000);
    watched.OnFullScreenClosed(shown + 1000);
    // Longer than the reward wait a close would start: the ad on screen is still the same.
    probe().Tick(120);
    EXPECT_TRUE(watched.FullscreenAdShowing());
    EXPECT_TRUE(watched.mCurrentFullscreenAd);
    EXPECT_FALSE(watched.mHaveRewarded);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(results.empty());

    net.CloseFullScreen();
    ASSERT_TRUE(TickUntil([&results] { return !results.empty(); }));
    // The real close was handled once; the same close again is of nothing.
    watched.OnFullScreenClosed(shown);
    probe().Tick(120);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(watched.FullscreenAdShowing());
}

TEST_F(AdsTest, AdsTheDeploymentsUnitsReplaceTheShippedOnesAndAreNeverWrittenDown) {
    const std::string deployed = "ca-app-pub-0000000000000000/2222222222";
    StartAds({}, {}, false);
    std::ofstream(data_.path() / Tamsel::DeploymentSettings::kFileName)
        << nlohmann::json{{"adUnits", {{"RewardedVideoId", deployed}, {"BannerlId", 5}}}}.dump();
    PlaceAds(AdsSetup{});
    ASSERT_TRUE(WaitForAdapter());
    ASSERT_EQ(adapter().mDefaultRewardAdList.size(), 1u);
    EXPECT_EQ(adapter().mDefaultRewardAdList.front()->_Id, deployed);
    EXPECT_EQ(adapter().mDefaultBannerAdList.front()->_Id, "house-banner");
    ASSERT_TRUE(WaitForFullScreenAds());
    inkguard::GameAds::ShowReward({}, "ShopUI", "coin");
    ASSERT_TRUE(TickUntil([this] { return network().FullScreen().has_value(); }));
    network().FinishFullScreen();
    probe().Tick(120);

    bool errorNamed = false;
    for (const auto& event : probe().events()) {
        EXPECT_EQ(event.dump().find("ca-app-pub"), std::string::npos) << event.dump();
        errorNamed = errorNamed || event.dump().find("adUnits.BannerlId") != std::string::npos;
    }
    EXPECT_TRUE(errorNamed);
    std::ifstream journal(data_.path() / sdk::AdNetwork::kJournalName);
    const std::string written{std::istreambuf_iterator<char>(journal), {}};
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(written.find("ca-app-pub"), std::string::npos);
    for (const testing_support::TrackedEvent& event : tracked_->events) {
        for (const auto& [key, value] : event.parameters) {
            EXPECT_EQ(Tamsel::ToText(value).find("ca-app-pub"), std::string::npos) << key;
        }
    }
}

}  // namespace
