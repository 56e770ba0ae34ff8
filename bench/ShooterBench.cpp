// The busiest shooter stage, the helicopter's (its stream of bullets against the hint's wall):
// one tick of the real game, and one whole frame through the software renderer at 540x960.
#include <benchmark/benchmark.h>

#include <memory>

#include "HintRound.h"
#include "engine/app/FrameRenderer.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/GameControler.h"
#include "game/hazards/HeliBullet.h"
#include "probe/Probe.h"

namespace {

constexpr int kHelicopterStage = 11;
// Ticks after the release: the stream reaches the wall and the bullets in flight peak.
constexpr int kIntoTheStream = 60;

// Level 11 with its hint drawn and released, a second into the helicopter's attack.
class StreamRound {
public:
    StreamRound() { Restart(); }

    void Restart() {
        probe_.reset();
        inkguard::ProbeOptions options;
        options.assetsRoot = INKGUARD_BENCH_ASSETS;
        options.dataDir = data_.path();
        options.level = kHelicopterStage;
        options.screenWidth = 540;
        options.screenHeight = 960;
        probe_ = std::make_unique<inkguard::Probe>(options);
        probe_->Tick(2);
        probe_->RunStep({{"tap", "Canvas/DrawArea"}});
        probe_->RunStep({{"stroke",
                          {{-2.0, -5.85},
                           {-1.6, -5.85},
                           {-1.2, -5.85},
                           {-0.8, -5.85},
                           {-0.6, -5.85},
                           {-0.6, -5.2},
                           {-0.6, -4.4},
                           {-0.6, -3.6},
                           {-0.6, -2.8},
                           {-0.6, -2.0},
                           {-1.1, -1.8},
                           {-1.6, -1.6}}}});
        probe_->Tick(kIntoTheStream);
    }
    bool Falling() const { return probe_->controller().m_state == inkguard::STATE::FALLING; }
    inkguard::Probe& probe() { return *probe_; }

private:
    engine::ScratchFolder data_{"inkguard-bench-"};
    std::unique_ptr<inkguard::Probe> probe_;
};

int BulletsInFlight() {
    int count = 0;
    engine::World::Current().FindComponent([&count](const engine::Component& c) {
        count += dynamic_cast<const inkguard::HeliBullet*>(&c) ? 1 : 0;
        return false;
    });
    return count;
}

void BM_HelicopterStage_Tick(benchmark::State& state) {
    StreamRound round;
    for (auto _ : state) {
        bench_support::TickInPlay(state, round);
    }
    state.counters["bullets"] = BulletsInFlight();
}
BENCHMARK(BM_HelicopterStage_Tick)->Unit(benchmark::kMicrosecond);

void BM_HelicopterStage_SoftwareFrame540x960(benchmark::State& state) {
    StreamRound round;
    auto backend = engine::SdlRenderBackend::OffScreen({540, 960});
    engine::FrameRenderer frame;
    for (auto _ : state) {
        frame.Render(*backend);
        backend->Present();
    }
    state.counters["bullets"] = BulletsInFlight();
}
BENCHMARK(BM_HelicopterStage_SoftwareFrame540x960)->Unit(benchmark::kMillisecond);

}  // namespace
