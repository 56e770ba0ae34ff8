// Level 5, whose rain makes its round among the dearest to play (StageRound compares them all),
// one frame at a time as a window shows it: a tick of the real game and a whole frame through the
// software renderer, at the size the browser test's phone shows (405x720 points, twice the
// pixels). The browser build's frame time on the same level is measured in headless Chromium
// by scripts/measure-web; the two give the web build's frame-time ratio.
#include <benchmark/benchmark.h>

#include "HintRound.h"
#include "engine/app/FrameRenderer.h"
#include "engine/render/SdlRenderBackend.h"

namespace {

constexpr int kWorstLevel = 5;
constexpr int kWidth = 810;
constexpr int kHeight = 1440;

void BM_WorstLevel_Tick(benchmark::State& state) {
    bench_support::HintRound round(kWorstLevel, kWidth, kHeight, 0);
    for (auto _ : state) {
        bench_support::TickInPlay(state, round);
    }
}
BENCHMARK(BM_WorstLevel_Tick)->Unit(benchmark::kMicrosecond);

void BM_WorstLevel_TickAndSoftwareFrame810x1440(benchmark::State& state) {
    bench_support::HintRound round(kWorstLevel, kWidth, kHeight, 0);
    auto backend = engine::SdlRenderBackend::OffScreen({kWidth, kHeight});
    engine::FrameRenderer frame;
    for (auto _ : state) {
        bench_support::TickInPlay(state, round);
        frame.Render(*backend);
        backend->Present();
    }
}
BENCHMARK(BM_WorstLevel_TickAndSoftwareFrame810x1440)->Unit(benchmark::kMillisecond);

}  // namespace
