/*
 * Turns a time in seconds into a level, for gains and sweeps. Nothing is remembered between calls,
 * so times may be asked for in any order.
 */
#include "synth/Envelope.h"

#include <algorithm>
#include <cmath>

#include "synth/Signal.h"

namespace soundgen {

Curve::Curve(std::initializer_list<std::pair<double, double>> points) : points_(points) {}

double Curve::at(double t) const {
    if (points_.empty()) {
        return 0.0;
    }
    if (t <= points_.front().first) {
        return points_.front().second;
    }
    // Points must be in ascending time. The strict test means two points sharing a time make a
    // jump, and t1 - t0 is never zero.
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const auto& [t1, v1] = points_[i];
        if (t < t1) {
            const auto& [t0, v0] = points_[i - 1];
            const double u = (t - t0) / (t1 - t0);
            const double eased = 0.5 - 0.5 * std::cos(k_pi * u);
            return v0 + (v1 - v0) * eased;
        }
    }
    return points_.back().second;
}

double strike(double t, double attack, double tau) {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return 0.5 - 0.5 * std::cos(k_pi * t / attack);
    }
    return std::exp(-(t - attack) / tau);
}

double Adsr::at(double t, double gate) const {
    auto held = [this](double u) {
        if (u < attack) {
            return u / attack;
        }
        if (u < attack + decay) {
            return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        }
        return sustain;
    };
    if (t < 0.0) {
        return 0.0;
    }
    if (t < gate) {
        return held(t);
    }
    // The fall starts from the level reached at the gate, even mid-attack: with the defaults and a
    // gate of 0.005 that is 0.5, and halfway through the release 0.5 * 0.25 = 0.125.
    const double left = 1.0 - (t - gate) / std::max(release, 1e-4);
    return left <= 0.0 ? 0.0 : held(gate) * left * left;
}

}  // namespace soundgen
