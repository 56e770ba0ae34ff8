#include "synth/Oscillator.h"

#include <cmath>

#include "synth/Signal.h"

namespace soundgen {
namespace {

// Smooths the jump of a naive saw or square around each wrap of the phase.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Oscillator::advance(double hz) {
    const double current = phase_;
    phase_ += hz / k_sample_rate;
    phase_ -= std::floor(phase_);
    return current;
}

float Oscillator::sine(double hz, double phaseShift) {
    return static_cast<float>(std::sin(2.0 * k_pi * advance(hz) + phaseShift));
}

float Oscillator::triangle(double hz) {
    const double t = advance(hz);
    return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
}

float Oscillator::saw(double hz) {
    const double dt = std::abs(hz) / k_sample_rate;
    const double t = advance(hz);
    return static_cast<float>(2.0 * t - 1.0 - polyBlep(t, dt));
}

float Oscillator::square(double hz, double duty) {
    const double dt = std::abs(hz) / k_sample_rate;
    const double t = advance(hz);
    double value = t < duty ? 1.0 : -1.0;
    value += polyBlep(t, dt);
    double falling = t - duty;
    falling -= std::floor(falling);
    value -= polyBlep(falling, dt);
    // Centre it: a narrow pulse would otherwise carry a DC offset into the mix.
    return static_cast<float>(value - (2.0 * duty - 1.0));
}

double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

}  // namespace soundgen
