// The level whose round costs the most to play (the level check's slowest, level 5), one frame
// at a time as a window shows it: a tick of the real game and a whole frame through the
// software renderer, at the size the browser test's phone shows (405x720 points, twice the
// pixels). The browser build's frame time on the same level is measured in headless Chromium
// by scripts/measure-web; the two give the web build's frame-time ratio.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/FrameRenderer.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/GameControler.h"
#include "probe/LevelRun.h"
#include "probe/Probe.h"

namespace {

constexpr int kWorstLevel = 5;
constexpr int kWidth = 810;
constexpr int kHeight = 1440;

// Level 5 with its hint drawn, from the release on.
class HintRound {
public:
    HintRound() { Restart(); }

    void Restart() {
        probe_.reset();
        inkguard::ProbeOptions options;
        options.assetsRoot = INKGUARD_BENCH_ASSETS;
        options.dataDir = data_.path();
        options.level = kWorstLevel;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        probe_ = std::make_unique<inkguard::Probe>(options);
        probe_->Tick(2);
        probe_->RunStep({{"tap", "Canvas/DrawArea"}});
        nlohmann::json stroke = nlohmann::json::array();
        for (const glm::vec2 point : inkguard::HintPoints(probe_->controller())) {
            stroke.push_back({point.x, point.y});
        }
        probe_->RunStep({{"stroke", stroke}});
    }
    bool Playing() const { return probe_->controller().m_state == inkguard::STATE::FALLING; }
    inkguard::Probe& probe() { return *probe_; }

private:
    engine::ScratchFolder data_{"inkguard-bench-"};
    std::unique_ptr<inkguard::Probe> probe_;
};

void BM_WorstLevel_Tick(benchmark::State& state) {
    HintRound round;
    for (auto _ : state) {
        round.probe().Tick();
        if (!round.Playing()) {
            state.PauseTiming();
            round.Restart();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WorstLevel_Tick)->Unit(benchmark::kMicrosecond);

void BM_WorstLevel_TickAndSoftwareFrame810x1440(benchmark::State& state) {
    HintRound round;
    auto backend = engine::SdlRenderBackend::OffScreen({kWidth, kHeight});
    engine::FrameRenderer frame;
    for (auto _ : state) {
        round.probe().Tick();
        frame.Render(*backend);
        backend->Present();
        if (!round.Playing()) {
            state.PauseTiming();
            round.Restart();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WorstLevel_TickAndSoftwareFrame810x1440)->Unit(benchmark::kMillisecond);

}  // namespace
