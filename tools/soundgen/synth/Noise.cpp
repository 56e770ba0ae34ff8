/*
 * Produces repeatable noise: the colouring filters take their white input from the caller's Rng,
 * so the seed and the order of draws fix the result. Each noise object keeps its own filter
 * memory.
 */
#include "synth/Noise.h"

namespace soundgen {

std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform() {
    // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53
    // and never rounds up to 1.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

float PinkNoise::next(Rng& rng) {
    // Paul Kellet's filter bank: a good -3 dB/octave fit across the audible band.
    const double white = rng.white();
    b_[0] = 0.99886 * b_[0] + white * 0.0555179;
    b_[1] = 0.99332 * b_[1] + white * 0.0750759;
    b_[2] = 0.96900 * b_[2] + white * 0.1538520;
    b_[3] = 0.86650 * b_[3] + white * 0.3104856;
    b_[4] = 0.55000 * b_[4] + white * 0.5329522;
    b_[5] = -0.7616 * b_[5] - white * 0.0168980;
    const double pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + white * 0.5362;
    // Stored after the sum, so this term is heard one sample late.
    b_[6] = white * 0.115926;
    return static_cast<float>(pink * 0.11);
}

float BrownNoise::next(Rng& rng) {
    // The leak bounds the level at 0.06 / (1 - 0.996) = 15, so peaks may pass 1 and callers must
    // set the gain.
    level_ = 0.996 * level_ + 0.06 * rng.white();
    return static_cast<float>(level_);
}

}  // namespace soundgen
