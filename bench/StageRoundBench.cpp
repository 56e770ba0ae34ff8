// Every shipped stage played by its hint: one tick of the real game a second into the round, and
// one whole frame of that moment through the software renderer at 540x960. The slowest stage is
// the one to watch: `--benchmark_filter=StageRound` lists them all side by side.
#include <benchmark/benchmark.h>

#include <string>

#include "HintRound.h"
#include "engine/app/FrameRenderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "probe/LevelRun.h"

namespace {

// Ticks after the release: every threat of a stage is under way by then.
constexpr int kIntoTheRound = 60;

inkguard::ProbeOptions BenchOptions() {
    inkguard::ProbeOptions options;
    options.assetsRoot = INKGUARD_BENCH_ASSETS;
    return options;
}

void StageRoundTick(benchmark::State& state, int level) {
    bench_support::HintRound round(level, 540, 960, kIntoTheRound);
    for (auto _ : state) {
        bench_support::TickInPlay(state, round);
    }
}

void StageRoundSoftwareFrame(benchmark::State& state, int level) {
    bench_support::HintRound round(level, 540, 960, kIntoTheRound);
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
