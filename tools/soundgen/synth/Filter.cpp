/*
 * Filters a signal one sample per call, recomputing coefficients only when the cutoff or q
 * changes. State carries over between calls, so each signal needs its own filter and its samples
 * in order.
 */
#include "synth/Filter.h"

#include <algorithm>
#include <cmath>

#include "synth/Signal.h"

namespace soundgen {
namespace {

double clampCutoff(double hz) {
    // tan() in Svf runs off to infinity at half the sample rate, so the cutoff stops short of it:
    // 19845 Hz at 44.1 kHz.
    return std::clamp(hz, 5.0, 0.45 * k_sample_rate);
}

}  // namespace

double OnePole::coefficientFor(double hz) {
    if (hz != hz_) {
        hz_ = hz;
        coefficient_ = 1.0 - std::exp(-2.0 * k_pi * clampCutoff(hz) / k_sample_rate);
    }
    return coefficient_;
}

float OnePole::lowPass(float x, double hz) {
    state_ += static_cast<float>(coefficientFor(hz)) * (x - state_);
    return state_;
}

float OnePole::highPass(float x, double hz) {
    // This steps the same state as lowPass, so call just one of the two per sample.
    return x - lowPass(x, hz);
}

Svf::Outputs Svf::process(float x, double hz, double q) {
    if (hz != hz_ || q != q_) {
        hz_ = hz;
        q_ = q;
        const double g = std::tan(k_pi * clampCutoff(hz) / k_sample_rate);
        k_ = 1.0 / std::max(q, 0.05);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
}

float Svf::bandPass(float x, double hz, double q) {
    // The raw band output peaks at q; dividing by it, with the same floor as in process, brings
    // the centre back to one.
    return static_cast<float>(process(x, hz, q).band / std::max(q, 0.05));
}

}  // namespace soundgen
