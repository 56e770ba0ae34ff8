#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace soundgen {

// A curve through (time, value) points, eased between them with a raised cosine so that no
// corner clicks; before the first point and after the last it holds their values. Used for
// amplitudes, pitches and filter sweeps alike.
class Curve {
public:
    Curve(std::initializer_list<std::pair<double, double>> points);

    double at(double t) const;

private:
    std::vector<std::pair<double, double>> points_;
};

// A short raised-cosine rise over `attack` seconds, then an exponential decay.
double strike(double t, double attack, double tau);

// Attack, decay to a sustain level, hold until `gate` seconds, then release. The release is a
// quadratic taper that reaches silence exactly at `length`, so note buffers end on zero.
struct Adsr {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.2;

    double at(double t, double gate) const;
    double length(double gate) const { return gate + release; }
};

}  // namespace soundgen
