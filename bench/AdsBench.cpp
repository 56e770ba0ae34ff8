// The ads adapter's share of a tick: all four request routines running over several units per
// type, downloads filling, expiring and failing, against the threaded network stand-in (whose
// clock the adapter advances each tick). The bare tick with the dispatcher alone is the
// baseline.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceNetwork.h"
#include "engine/platform/ScratchFolder.h"
#include "framework/ads/AdmobAdapter.h"
#include "framework/services/MainThreadDispatcher.h"
#include "sdk/AdNetwork.h"

namespace {

// A tick-stepped world holding the main-thread dispatcher and, when asked, an adapter with
// three units per type, placements, and an offerwall the network cannot fill.
class AdsWorld {
public:
    explicit AdsWorld(bool withAdapter) : scope_(world_) {
        engine::DataFolder::Override(folder_.path());
        engine::Device::OverrideReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        sdk::AdNetworkScript script;
        sdk::AdLoadScript fill;
        fill.afterTicks = 20;
        fill.expireAfterTicks = 40;
        sdk::AdLoadScript fail;
        fail.answer = sdk::AdLoadScript::Answer::Fail;
        fail.afterTicks = 10;
        script.otherUnits.loads = {fill, fail};
        sdk::AdNetwork::Script(script);
        Tamsel::MainThreadDispatcher::instance();
        if (!withAdapter) {
            return;
        }
        Tamsel::BaseAdapterConfig config;
        config.AdsErrorRetryInterval = 0.5f;
        config.AdsDownloadTimeout = 1.0f;
        Tamsel::PlatformConfig block;
        block.BannerlId = "house-b0;house-b1;house-b2";
        block.InterstitialId = "house-i0;house-i1;house-i2";
        block.RewardedVideoId = "house-r0;house-r1;house-r2";
        block.OfferWallId = "house-o0;house-o1";
        block.RewardAdPlacementConfig = "shop;house-r3;menu;house-r4";
        block.InterstitialAdPlacementConfig = "restart;house-i3";
        config.Android = block;
        auto& holder = engine::SceneObject::Create("AdsAdapter");
        adapter_ = &holder.AddComponent<Tamsel::AdmobAdapter>();
        adapter_->Init(config);
        while (!adapter_->IsInited()) {
            engine::TickWorld(world_);
        }
        adapter_->StartAdsThread();
        // Past the staggered starts, into the steady cycle of loads, expiries and failures.
        for (int i = 0; i < 600; ++i) {
            engine::TickWorld(world_);
        }
    }
    ~AdsWorld() {
        sdk::AdNetwork::ResetScript();
        engine::Device::OverrideReachability(std::nullopt);
    }

    void Tick() { engine::TickWorld(world_); }
    // Types with a download running now: shows the routines are busy, not idle.
    int Downloading() const {
        int running = 0;
        for (const auto type : {Tamsel::AdsType::Banner, Tamsel::AdsType::Interstitial,
                                Tamsel::AdsType::RewardedVideo, Tamsel::AdsType::OfferWall}) {
            running += adapter_ && adapter_->GetCurrentAdsLoadState(type) ==
                                       Tamsel::AdsLoadState::Downloading
                           ? 1
                           : 0;
        }
        return running;
    }

private:
    engine::ScratchFolder folder_{"inkguard-adsbench-"};
    engine::World world_;
    engine::World::Scope scope_;
    Tamsel::AdmobAdapter* adapter_ = nullptr;
};

void BM_AdsAdapterTick(benchmark::State& state) {
    AdsWorld world(true);
    std::int64_t downloading = 0;
    for (auto _ : state) {
        world.Tick();
        downloading += world.Downloading();
    }
    state.counters["downloads_per_tick"] =
        benchmark::Counter(static_cast<double>(downloading), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AdsAdapterTick);

void BM_AdsBaselineTick(benchmark::State& state) {
    AdsWorld world(false);
    for (auto _ : state) {
        world.Tick();
    }
}
BENCHMARK(BM_AdsBaselineTick);

}  // namespace
