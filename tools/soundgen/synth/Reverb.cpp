/*
 * Turns a mono input into a stereo tail, one sample per call. Both sides hear the same scaled
 * input, pass it through parallel combs that build the decay, then through all-passes in series
 * that thicken the echoes. Only the reverberated signal comes back; the first of it leaves the
 * left side 1116 samples after the input.
 */
#include "synth/Reverb.h"

namespace soundgen {
namespace {

// Mutually prime line lengths in samples at 44.1 kHz, the classic Freeverb tuning.
constexpr std::array<std::size_t, 8> k_comb_lengths = {1116, 1188, 1277, 1356,
                                                       1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> k_all_pass_lengths = {556, 441, 341, 225};
// Unequal delays make the sides differ, which gives the tail its width: the first comb is 1116
// samples on the left and 1139 on the right.
constexpr std::size_t k_stereo_spread = 23;

}  // namespace

// A size of 0.5 gives a feedback of 0.84, and 1 gives 0.98; at 1 or more the combs would no longer
// die away.
Reverb::Reverb(double size, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * size)), damping_(static_cast<float>(damping)) {
    for (std::size_t i = 0; i < k_comb_lengths.size(); ++i) {
        left_.combs[i].line.assign(k_comb_lengths[i], 0.0f);
        right_.combs[i].line.assign(k_comb_lengths[i] + k_stereo_spread, 0.0f);
    }
    for (std::size_t i = 0; i < k_all_pass_lengths.size(); ++i) {
        left_.allPasses[i].line.assign(k_all_pass_lengths[i], 0.0f);
        right_.allPasses[i].line.assign(k_all_pass_lengths[i] + k_stereo_spread, 0.0f);
    }
}

float Reverb::processSide(Side& side, float in) const {
    float sum = 0.0f;
    for (Comb& comb : side.combs) {
        const float delayed = comb.line[comb.at];
        // A low-pass inside the loop, so highs fade faster with every trip; with damping at 0 the
        // echo passes unchanged.
        comb.filtered = delayed * (1.0f - damping_) + comb.filtered * damping_;
        comb.line[comb.at] = in + comb.filtered * feedback_;
        // Reading and overwriting a slot before moving on makes the delay exactly the line's
        // length.
        if (++comb.at == comb.line.size()) {
            comb.at = 0;
        }
        sum += delayed;
    }
    for (AllPass& pass : side.allPasses) {
        const float delayed = pass.line[pass.at];
        pass.line[pass.at] = sum + delayed * 0.5f;
        if (++pass.at == pass.line.size()) {
            pass.at = 0;
        }
        // sum still holds this stage's input here, and its result becomes the input of the next.
        sum = delayed - sum;
    }
    return sum;
}

Reverb::Frame Reverb::process(float in) {
    // The combs sum eight paths; scale the input so the tail sits near the dry level.
    const float scaled = in * 0.015f;
    return {processSide(left_, scaled), processSide(right_, scaled)};
}

}  // namespace soundgen
