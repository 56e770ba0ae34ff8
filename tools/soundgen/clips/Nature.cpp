// Hazards from the weather and the wild: rain and the wolf.

#include <algorithm>
#include <array>
#include <cmath>

#include "clips/Recipes.h"
#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/Master.h"
#include "synth/Noise.h"
#include "synth/Oscillator.h"
#include "synth/Reverb.h"

namespace soundgen {
namespace {

// One drop landing in water: a tiny bubble whose pitch rises as it rings away.
Mono droplet(double hz, double tau) {
    Mono out = silence(6.0 * tau);
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        out[i] = static_cast<float>(osc.sine(hz * (1.0 + 0.3 * t / (6.0 * tau))) *
                                    strike(t, 0.0004, tau));
    }
    taperEnd(out, 0.002);
    return out;
}

// How strongly harmonic k of a howl at hz passes a mouth resonance at `formant`.
double resonance(double hz, double formant, double width) {
    const double off = (hz - formant) / width;
    return 1.0 / (1.0 + off * off);
}

}  // namespace

Audio rainFall() {
    // A soft hiss of distant rain with many small drops landing close by. Hiss and drops both
    // wrap around the clip's length, so it is as dense at the edges as in the middle.
    constexpr double k_length = 2.5;
    const std::size_t length = samplesFor(k_length);
    Rng rng(0x2A17);
    Mono noise(length);
    for (float& sample : noise) {
        sample = rng.white();
    }
    PinkNoise pink;
    Mono pinkTable(length);
    for (float& sample : pinkTable) {
        sample = pink.next(rng);
    }
    Svf low;
    Svf high;
    Mono out = renderLoop(length, [&](std::size_t i) {
        const float hiss =
            high.highPass(low.lowPass(pinkTable[i] + 0.3f * noise[i], 6000.0), 400.0);
        return 0.5f * hiss;
    });
    for (int n = 0; n < 900; ++n) {
        const std::size_t at =
            static_cast<std::size_t>(rng.uniform() * static_cast<double>(length));
        const double size = rng.uniform();
        const auto level = static_cast<float>(0.05 + 0.3 * size * size);
        const double hz = rng.range(1800.0, 5200.0);
        const double tau = rng.range(0.003, 0.008);
        mixWrapped(out, droplet(hz, tau), at, level);
    }
    OnePole soften;
    for (float& sample : out) {
        sample = soften.lowPass(sample, 7500.0);
    }
    Audio audio = monoAudio(std::move(out));
    fadeIn(audio, 0.06);
    fadeOut(audio, 0.2);
    return audio;
}

Audio wolfHowl() {
    // A howl rising to its peak, wavering, then sinking: a few harmonics weighed by mouth
    // resonances that open and close with it, a breath of air, and the night around it.
    constexpr std::array<double, 5> weights = {1.0, 0.45, 0.25, 0.12, 0.06};
    Mono out = silence(1.5);
    std::array<Oscillator, weights.size()> harmonics;
    const Curve pitch(
        {{0.0, 330.0}, {0.12, 420.0}, {0.45, 620.0}, {1.0, 600.0}, {1.25, 520.0}, {1.4, 430.0}});
    const Curve open({{0.0, 450.0}, {0.45, 800.0}, {1.1, 700.0}, {1.4, 500.0}});
    const Curve level({{0.0, 0.0}, {0.15, 0.75}, {0.5, 1.0}, {1.1, 0.9}, {1.4, 0.0}});
    Rng rng(0x50F0);
    Svf breath;
    Reverb night(0.75, 0.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double depth = 0.015 * std::clamp((t - 0.4) / 0.3, 0.0, 1.0);
        const double hz = pitch.at(t) * (1.0 + depth * std::sin(2.0 * k_pi * 5.2 * t));
        const double rough =
            t < 0.15 ? 1.0 - 0.3 * (1.0 - t / 0.15) * std::sin(2.0 * k_pi * 30.0 * t) : 1.0;
        double voice = 0.0;
        for (std::size_t k = 0; k < weights.size(); ++k) {
            const double harmonic = hz * static_cast<double>(k + 1);
            const double shaped = 0.4 + resonance(harmonic, open.at(t), 350.0) +
                                  0.5 * resonance(harmonic, 1.7 * open.at(t), 500.0);
            voice += weights[k] * shaped * harmonics[k].sine(harmonic);
        }
        const double air = breath.bandPass(rng.white(), open.at(t), 2.0);
        const double dry = (voice * rough + 0.15 * air) * level.at(t);
        out[i] = static_cast<float>(dry + 0.45 * night.process(static_cast<float>(dry)).left);
    }
    Audio audio = monoAudio(std::move(out));
    fadeOut(audio, 0.1);
    return audio;
}

}  // namespace soundgen
