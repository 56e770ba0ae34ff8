// Every shipped stage played by its hint: one tick of the real game a second into the round, and
// one whole frame of that moment through the software renderer at 540x960. The slowest stage is
// the one to watch: `--benchmark_filter=StageRound` lists them all side by side.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/FrameRenderer.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/GameControler.h"
#include "probe/LevelRun.h"
#include "probe/Probe.h"

namespace {

// Ticks after the release: every threat of a stage is under way by then.
constexpr int kIntoTheRound = 60;

inkguard::ProbeOptions BenchOptions() {
    inkguard::ProbeOptions options;
    options.assetsRoot = INKGUARD_BENCH_ASSETS;
    options.screenWidth = 540;
    options.screenHeight = 960;
    return options;
}

// A level with its hint drawn and released, a second into its round.
class HintRound {
public:
    explicit HintRound(int level) : level_(level) { Restart(); }

    void Restart() {
        probe_.reset();
        inkguard::ProbeOptions options = BenchOptions();
        options.dataDir = data_.path();
        options.level = level_;
        probe_ = std::make_unique<inkguard::Probe>(options);
        probe_->Tick(2);
        if (probe_->controller().RateMePopup && probe_->controller().RateMePopup->activeSelf()) {
            probe_->RunStep({{"call", "RateMe.ClosePopup"}});
        }
        probe_->RunStep({{"tap", "Canvas/DrawArea"}});
        nlohmann::json points = nlohmann::json::array();
        for (const glm::vec2& p : inkguard::HintPoints(probe_->controller())) {
            points.push_back({p.x, p.y});
        }
        probe_->RunStep({{"stroke", points}});
        probe_->Tick(kIntoTheRound);
    }
    bool Falling() const { return probe_->controller().m_state == inkguard::STATE::FALLING; }
    inkguard::Probe& probe() { return *probe_; }

private:
    int level_;
    engine::ScratchFolder data_{"inkguard-bench-"};
    std::unique_ptr<inkguard::Probe> probe_;
};

void StageRoundTick(benchmark::State& state, int level) {
    HintRound round(level);
    for (auto _ : state) {
        round.probe().Tick();
        if (!round.Falling()) {
            state.PauseTiming();
            round.Restart();
            state.ResumeTiming();
        }
    }
}

void StageRoundSoftwareFrame(benchmark::State& state, int level) {
    HintRound round(level);
    auto backend = engine::SdlRenderBackend::OffScreen({540, 960});
    engine::FrameRenderer frame;
    for (auto _ : state) {
        frame.Render(*backend);
        backend->Present();
    }
}

// One benchmark of each kind per stage the build ships.
const bool kRegistered = [] {
    for (int level : inkguard::ShippedLevels(BenchOptions())) {
        const std::string name = "StageRound/Level" + std::to_string(level);
        benchmark::RegisterBenchmark((name + "/Tick").c_str(), StageRoundTick, level)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/SoftwareFrame540x960").c_str(),
                                     StageRoundSoftwareFrame, level)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
