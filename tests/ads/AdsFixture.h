#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/GameAds.h"
#include "framework/analytics/IAnalytic.h"
#include "framework/analytics/TrackingManager.h"
#include "sdk/AdNetwork.h"
#include "support/GameProbe.h"
#include "ui/MessagePopup.h"

namespace testing_support {

// One event an analytics binding was handed.
struct TrackedEvent {
    std::string name;
    Tamsel::AnalyticParameters parameters;
};

// Stands in for an outside analytics service: keeps what the real tracking manager sends.
class RecordingAnalytic final : public Tamsel::IAnalytic {
public:
    std::vector<TrackedEvent> events;

    bool GetInitSuccess() const override { return true; }
    void SetInitSuccess(bool) override {}
    void Init(const std::vector<std::string>&) override {}
    void TrackEvent(const std::string& eventName) override { events.push_back({eventName, {}}); }
    void TrackEvent(const std::string& eventName,
                    const Tamsel::AnalyticParameters& parameters) override {
        events.push_back({eventName, parameters});
    }
    void ApplicationOnPause(bool) override {}
};

// The ads configuration of a test: our own "house-" units, one per type unless a test says
// otherwise, and the adapter's timing.
struct AdsSetup {
    std::string banner = "house-banner";
    std::string interstitial = "house-interstitial";
    std::string rewarded = "house-rewarded";
    std::string offerWall;
    std::string bannerPlacements;
    std::string interstitialPlacements;
    std::string rewardPlacements;
    bool loadMultipleAds = true;
    double retryInterval = 3.0;
    double downloadTimeout = 30.0;
    // The real game's facade behaviour (with its banner wait), or the bare framework manager.
    bool gameAds = true;
    // No configuration at all.
    bool withoutConfig = false;
    // The manager's SupportAdsType.
    std::array<bool, 5> support{true, true, true, true, true};
    engine::NetworkReachability reachability =
        engine::NetworkReachability::ReachableViaLocalAreaNetwork;
};

// The real game headless with an ads manager of the test's configuration placed in its scene,
// the real adapter, dispatcher and threaded network stand-in, and the tracking manager's events
// recorded at its outside end.
class AdsTest : public GameTest {
protected:
    static constexpr const char* kConfigResource = "Config/AdsTestConfig";

    // The test's configuration is written beside the game's own.
    AdsTest() { assetsRoot_ = testing_support::WritableAssets(); }

    void TearDown() override { engine::AudioListener::SetVolume(1.0f); }

    // Boots the game; then, unless `place` is false, places the manager. The script answers
    // for every network made from now on.
    void StartAds(const AdsSetup& setup = {}, sdk::AdNetworkScript script = {}, bool place = true) {
        inkguard::ProbeOptions options;
        options.device.reachability = setup.reachability;
        script_ = std::make_unique<sdk::ScopedAdNetworkScript>(std::move(script));
        Start(options).Tick(2);
        RemoveSceneAds();
        tracked_ = std::make_shared<RecordingAnalytic>();
        limited_ = std::make_shared<RecordingAnalytic>();
        Tamsel::TrackingManager::instance().Analytics.push_back(tracked_);
        Tamsel::TrackingManager::instance().LimitedAnalytics.push_back(limited_);
        main_ = std::this_thread::get_id();
        if (place) {
            PlaceAds(setup);
        }
    }

    void PlaceAds(const AdsSetup& setup) {
        WriteConfig(setup);
        auto object = engine::SceneObject::CreateDetached("GameAds");
        Tamsel::AdsManager& manager =
            setup.gameAds
                ? static_cast<Tamsel::AdsManager&>(object->AddComponent<inkguard::GameAds>())
                : object->AddComponent<Tamsel::AdsManager>();
        manager._Config = setup.withoutConfig ? "" : kConfigResource;
        manager.SupportAdsType = setup.support;
        manager_ = &manager;
        probe().app().world().AddRoot(std::move(object));
        // GameAds initialises itself when it wakes; the bare manager waits to be asked.
        if (!setup.gameAds) {
            manager.Init();
        }
    }

    Tamsel::AdsManager& ads() { return *manager_; }
    Tamsel::AdmobAdapter& adapter() { return *manager_->_Adapter; }
    // Until the adapter has built its lists.
    bool WaitForAdapter() {
        return TickUntil([this] { return manager_->_Adapter && adapter().IsInited(); });
    }
    sdk::AdNetwork& network() { return *adapter().Network(); }

    // Ticks until `done` holds; false when it still does not after `max` ticks.
    bool TickUntil(const std::function<bool()>& done, int max = 1200) {
        for (int i = 0; i < max; ++i) {
            if (done()) {
                return true;
            }
            probe().Tick();
        }
        return done();
    }
    // Until both full-screen types can be shown (loaded and past the safe time).
    bool WaitForFullScreenAds() {
        return TickUntil([this] {
            return manager_ && manager_->_Adapter && ads().IsInterstitialAvailabie() &&
                   ads().IsRewardAvailable("");
        });
    }

    // The names of the events the analytics service was sent, in order.
    std::vector<std::string> TrackedNames() const {
        std::vector<std::string> names;
        for (const TrackedEvent& event : tracked_->events) {
            names.push_back(event.name);
        }
        return names;
    }
    int CountTracked(const std::string& name) const {
        int count = 0;
        for (const TrackedEvent& event : tracked_->events) {
            count += event.name == name ? 1 : 0;
        }
        return count;
    }
    const TrackedEvent* LastTracked(const std::string& name) const {
        for (auto it = tracked_->events.rbegin(); it != tracked_->events.rend(); ++it) {
            if (it->name == name) {
                return &*it;
            }
        }
        return nullptr;
    }
    static std::string Text(const Tamsel::AnalyticParameters& parameters, const char* key) {
        const Tamsel::AnalyticValue* value = parameters.Find(key);
        return value ? Tamsel::ToText(*value) : std::string("<absent>");
    }
    // The "what" of every "ads" trace, in order.
    std::vector<std::string> AdsTraces() const {
        std::vector<std::string> found;
        for (const auto& event : Events("ads")) {
            found.push_back(event["what"].get<std::string>() + ":" +
                            event["type"].get<std::string>());
        }
        return found;
    }
    bool NoRewardPopupShown() {
        inkguard::MessagePopup* popup = game().MessagePopup.Get();
        return popup && popup->sceneObject().activeInHierarchy() && popup->m_TitleText &&
               popup->m_TitleText->text == inkguard::GameAds::kNoRewardTitle;
    }
    bool OnMainThread() const { return std::this_thread::get_id() == main_; }

    std::shared_ptr<RecordingAnalytic> tracked_;
    std::shared_ptr<RecordingAnalytic> limited_;
    Tamsel::AdsManager* manager_ = nullptr;
    std::thread::id main_;

private:
    // Whatever ads manager the game scene places itself goes, so the test's is the only one.
    void RemoveSceneAds() {
        bool removed = false;
        while (Tamsel::AdsManager* placed = engine::FindObjectOfType<Tamsel::AdsManager>()) {
            placed->sceneObject().SetActive(false);
            engine::Destroy(placed->sceneObject());
            removed = true;
        }
        if (removed) {
            probe().Tick();
        }
    }
    void WriteConfig(const AdsSetup& setup) const {
        const nlohmann::json block = {
            {"LoadMultipleAds", setup.loadMultipleAds},
            {"BannerlId", setup.banner},
            {"InterstitialId", setup.interstitial},
            {"RewardedVideoId", setup.rewarded},
            {"OfferWallId", setup.offerWall},
            {"BannerAdPlacementConfig", setup.bannerPlacements},
            {"InterstitialAdPlacementConfig", setup.interstitialPlacements},
            {"RewardAdPlacementConfig", setup.rewardPlacements},
            {"OfferWallPlacementConfig", ""}};
        const nlohmann::json config = {{"_iOSAppIds", nlohmann::json::array()},
                                       {"AdsConfig",
                                        {{"AdsErrorRetryInterval", setup.retryInterval},
                                         {"AdsDownloadTimeout", setup.downloadTimeout},
                                         {"Android", block}}}};
        std::ofstream(engine::Resources::Root() / (std::string(kConfigResource) + ".json"))
            << config.dump(2);
    }

    std::unique_ptr<sdk::ScopedAdNetworkScript> script_;
};

// Network answers, spelled out (designated initialisers would leave members unnamed).
inline sdk::AdLoadScript LoadAnswer(sdk::AdLoadScript::Answer answer, int afterTicks,
                                    std::optional<int> expireAfterTicks = std::nullopt) {
    sdk::AdLoadScript load;
    load.answer = answer;
    load.afterTicks = afterTicks;
    load.expireAfterTicks = expireAfterTicks;
    return load;
}
inline sdk::AdShowScript ShowAnswer(sdk::AdShowScript::Reward reward, int rewardDelayTicks = 30) {
    sdk::AdShowScript show;
    show.reward = reward;
    show.rewardDelayTicks = rewardDelayTicks;
    return show;
}
inline sdk::AdShowScript FailedShow(std::string message) {
    sdk::AdShowScript show;
    show.failToShow = std::move(message);
    return show;
}

// Shows each case by its name.
struct NamedCase {
    template <class P>
    std::string operator()(const testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};

}  // namespace testing_support
