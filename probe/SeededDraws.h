#pragma once

#include <cstdint>

namespace inkguard {

// Random draws for the level tools, fully specified by their seed (SplitMix64), so a seed
// means the same strokes on every build and standard library.
class SeededDraws {
public:
    explicit SeededDraws(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // In [low, high).
    float Between(float low, float high) { return low + (high - low) * static_cast<float>(Unit()); }
    // In [low, high].
    int Between(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool Chance(double p) { return Unit() < p; }

private:
    std::uint64_t state_;
};

}  // namespace inkguard
