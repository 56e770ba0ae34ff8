#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/platform/ScratchFolder.h"
#include "game/GameControler.h"
#include "probe/LevelRun.h"
#include "probe/Probe.h"

namespace bench_support {

// A level of the build's assets with its hint drawn and released, `intoTheRound` ticks on: a
// round in play, for benchmarks of what playing costs.
class HintRound {
public:
    HintRound(int level, int width, int height, int intoTheRound)
        : level_(level), width_(width), height_(height), intoTheRound_(intoTheRound) {
        Restart();
    }

    void Restart() {
        probe_.reset();
        inkguard::ProbeOptions options;
        options.assetsRoot = INKGUARD_BENCH_ASSETS;
        options.dataDir = data_.path();
        options.level = level_;
        options.screenWidth = width_;
        options.screenHeight = height_;
        probe_ = std::make_unique<inkguard::Probe>(options);
        probe_->Tick(2);
        if (probe_->controller().RateMePopup && probe_->controller().RateMePopup->activeSelf()) {
            probe_->RunStep({{"call", "RateMe.ClosePopup"}});
        }
        probe_->RunStep({{"tap", "Canvas/DrawArea"}});
        probe_->RunStep({{"stroke", "hint"}});
        probe_->Tick(intoTheRound_);
    }
    bool Falling() const { return probe_->controller().m_state == inkguard::STATE::FALLING; }
    inkguard::Probe& probe() { return *probe_; }

private:
    int level_;
    int width_;
    int height_;
    int intoTheRound_;
    engine::ScratchFolder data_{"inkguard-bench-"};
    std::unique_ptr<inkguard::Probe> probe_;
};

// One tick of a round in play; a round that has ended is played again from its start, off the
// clock. `Round` has probe(), Falling() and Restart(), as HintRound has.
template <class Round>
void TickInPlay(benchmark::State& state, Round& round) {
    round.probe().Tick();
    if (!round.Falling()) {
        state.PauseTiming();
        round.Restart();
        state.ResumeTiming();
    }
}

}  // namespace bench_support
