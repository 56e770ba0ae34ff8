// Interface sounds: short, soft and bright, so they read clearly over the music without
// tiring the ear when tapped again and again.

#include <array>
#include <cmath>

#include "clips/Recipes.h"
#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/Master.h"
#include "synth/Noise.h"
#include "synth/Oscillator.h"
#include "synth/Reverb.h"
#include "synth/Voices.h"

namespace soundgen {
namespace {

// Mixes a short room into a mono clip, for sounds that should bloom rather than stop dead.
void addRoom(Mono& signal, double size, float wet) {
    Reverb room(size, 0.45);
    for (float& sample : signal) {
        sample += wet * room.process(sample).left;
    }
}

}  // namespace

Audio buttonClick() {
    // A pop: a sine whose pitch drops fast, with a faint tick on top for definition.
    Mono out = silence(0.075);
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double hz = 420.0 + 1000.0 * std::exp(-t / 0.007);
        out[i] = static_cast<float>(osc.sine(hz) * strike(t, 0.0008, 0.016));
    }
    Rng rng(0xB077);
    mixAt(out, tick(3800.0, 0.9, 0.0015, 0.01, rng), 0.0, 0.2f);
    return monoAudio(std::move(out));
}

Audio penScratch() {
    // Nib on paper: band-passed noise shaped into strokes, roughened by the paper's grain.
    // Everything repeats once a second so the loop has no seam.
    struct Stroke {
        double start;
        double length;
        double pitch;
    };
    constexpr std::array<Stroke, 4> strokes = {{
        {0.03, 0.21, 3300.0},
        {0.27, 0.17, 4000.0},
        {0.47, 0.26, 3500.0},
        {0.76, 0.20, 4200.0},
    }};
    const std::size_t length = samplesFor(1.0);
    Rng rng(0x9E11);
    Mono scratch(length);
    Mono fibre(length);
    for (std::size_t i = 0; i < length; ++i) {
        scratch[i] = rng.white();
        fibre[i] = rng.white();
    }

    Svf body;
    Svf hiss;
    OnePole grainSmoother;
    Mono out = renderLoop(length, [&](std::size_t i) {
        const double t = timeOf(i);
        double level = 0.06;
        double pitch = 3000.0;
        for (const Stroke& stroke : strokes) {
            const double u = (t - stroke.start) / stroke.length;
            if (u > 0.0 && u < 1.0) {
                const double shape = std::pow(std::sin(k_pi * u), 0.6);
                level += shape;
                pitch = stroke.pitch * (0.85 + 0.3 * shape);
            }
        }
        const double grain = std::max(0.15, 1.0 + 3.0 * grainSmoother.lowPass(fibre[i], 70.0));
        const double nib =
            body.bandPass(scratch[i], pitch, 1.3) + 0.35 * hiss.highPass(scratch[i], 6500.0);
        return static_cast<float>(nib * level * grain);
    });
    Audio audio = monoAudio(std::move(out));
    rotateToQuietStart(audio, length);
    return audio;
}

Audio coinChime() {
    // Two quick high tones a fourth apart (B5, E6), short enough to overlap when coins stream.
    Mono out = silence(0.25);
    Mono first =
        modal(midiToHz(83), 0.075, {{1.0, 1.0, 0.06}, {2.0, 0.2, 0.03}, {3.0, 0.08, 0.02}});
    Mono second =
        modal(midiToHz(88), 0.18, {{1.0, 1.0, 0.07}, {2.0, 0.2, 0.035}, {3.0, 0.08, 0.02}});
    taperEnd(first, 0.015);
    mixAt(out, first, 0.0, 0.8f);
    mixAt(out, second, 0.065, 1.0f);
    return monoAudio(std::move(out));
}

Audio decoDing() {
    // A single small bell, warmed by a soft sine an octave below.
    Mono out = silence(0.4);
    mixAt(out, bell(midiToHz(93), 0.4, 0.12), 0.0, 1.0f);
    mixAt(out, modal(midiToHz(81), 0.4, {{1.0, 1.0, 0.13}}), 0.0, 0.35f);
    return monoAudio(std::move(out));
}

Audio hintSparkle() {
    // Tinkles running up a pentatonic scale over a trembling high chord, in a small room.
    constexpr std::array<int, 9> steps = {84, 86, 88, 91, 93, 96, 98, 100, 103};
    Mono out = silence(0.7);
    Rng rng(0x4147);
    for (std::size_t n = 0; n < steps.size(); ++n) {
        const double at = 0.045 * static_cast<double>(n) + rng.range(0.0, 0.012);
        const auto level = static_cast<float>(rng.range(0.35, 0.6));
        mixAt(out, bell(midiToHz(steps[n]), 0.3, 0.07), at, level);
    }
    Oscillator a;
    Oscillator b;
    Oscillator c;
    const Curve swell({{0.0, 0.0}, {0.25, 0.3}, {0.45, 0.22}, {0.68, 0.0}});
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double tremolo = 0.75 + 0.25 * std::sin(2.0 * k_pi * 13.0 * t);
        const double chord = a.sine(midiToHz(96)) + b.sine(midiToHz(100)) + c.sine(midiToHz(103));
        out[i] += static_cast<float>(0.18 * chord * swell.at(t) * tremolo);
    }
    addRoom(out, 0.5, 0.5f);
    Audio audio = monoAudio(std::move(out));
    fadeOut(audio, 0.15);
    return audio;
}

Audio skinShimmer() {
    // A pop, an upward FM swoop and a quick major sparkle: something new to wear.
    Mono out = silence(0.5);
    Oscillator pop;
    Oscillator carrier;
    Oscillator modulator;
    const Curve pitch({{0.02, 450.0}, {0.2, 1500.0}});
    const Curve level({{0.02, 0.0}, {0.08, 0.6}, {0.2, 0.45}, {0.34, 0.0}});
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double popHz = 230.0 + 500.0 * std::exp(-t / 0.012);
        double sample = 0.9 * pop.sine(popHz) * strike(t, 0.001, 0.03);
        const double hz = pitch.at(t) * (1.0 + 0.01 * std::sin(2.0 * k_pi * 9.0 * t));
        const double index = 1.2 * std::exp(-t / 0.15);
        sample += level.at(t) * carrier.sine(hz, index * modulator.sine(2.0 * hz));
        out[i] = static_cast<float>(sample);
    }
    constexpr std::array<int, 3> sparkle = {88, 92, 95};
    for (std::size_t n = 0; n < sparkle.size(); ++n) {
        mixAt(out, bell(midiToHz(sparkle[n]), 0.3, 0.09), 0.16 + 0.045 * static_cast<double>(n),
              0.4f);
    }
    Audio audio = monoAudio(std::move(out));
    fadeOut(audio, 0.1);
    return audio;
}

Audio newLevelWhoosh() {
    // Air rushing past as the band-pass sweeps up, landing on a two-note chime.
    Mono out = silence(0.6);
    Rng rng(0x5E71);
    Svf sweep;
    PinkNoise pink;
    const Curve centre({{0.0, 350.0}, {0.3, 3500.0}, {0.45, 5500.0}});
    const Curve level({{0.0, 0.0}, {0.22, 1.0}, {0.38, 0.25}, {0.55, 0.0}});
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const float white = rng.white();
        const double air = sweep.bandPass(white + pink.next(rng), centre.at(t), 1.6);
        out[i] = static_cast<float>(0.7 * air * level.at(t));
    }
    mixAt(out, bell(midiToHz(88), 0.35, 0.16), 0.24, 0.55f);
    mixAt(out, bell(midiToHz(95), 0.3, 0.14), 0.3, 0.4f);
    Audio audio = monoAudio(std::move(out));
    fadeOut(audio, 0.08);
    return audio;
}

}  // namespace soundgen
