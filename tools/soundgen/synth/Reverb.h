#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace soundgen {

// A compact Schroeder-Moorer room (eight damped combs into four all-passes per side, the
// right side's lines a little longer), enough to give dry synthesis a sense of place.
class Reverb {
public:
    struct Frame {
        float left;
        float right;
    };

    // size in [0, 1): longer tails as it grows; damping in [0, 1]: darker tails as it grows.
    Reverb(double size, double damping);

    Frame process(float in);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float filtered = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    struct Side {
        std::array<Comb, 8> combs;
        std::array<AllPass, 4> allPasses;
    };

    float processSide(Side& side, float in) const;

    Side left_;
    Side right_;
    float feedback_;
    float damping_;
};

}  // namespace soundgen
