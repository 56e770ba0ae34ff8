#pragma once

#include <cstdint>

namespace soundgen {

// A small seeded generator (splitmix64). The standard distributions differ between library
// vendors, so clips draw their randomness only from here to come out the same everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform in [-1, 1).
    float white() { return static_cast<float>(range(-1.0, 1.0)); }

private:
    std::uint64_t state_;
};

// Noise with equal energy per octave: softer and more natural than white for rain and rumble.
class PinkNoise {
public:
    float next(Rng& rng);

private:
    double b_[7] = {};
};

// Integrated white noise, for deep rumbles; leaky so it never wanders off.
class BrownNoise {
public:
    float next(Rng& rng);

private:
    double level_ = 0.0;
};

}  // namespace soundgen
