// Short tunes for winning and failing: each has its own key, rhythm and instrument so the
// player can tell the outcome without looking.

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "clips/Recipes.h"
#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/Master.h"
#include "synth/Noise.h"
#include "synth/Oscillator.h"
#include "synth/Voices.h"

namespace soundgen {
namespace {

struct Note {
    double at;
    double gate;
    int midi;
    float level;
};

// Two slightly detuned saws through a low-pass that opens with each attack: a cartoon brass.
Mono brass(double hz, double gate) {
    const Adsr amp{0.025, 0.12, 0.75, 0.12};
    Mono out = silence(amp.length(gate));
    Oscillator a;
    Oscillator b(0.37);
    Svf tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double vibrato =
            1.0 + 0.006 * std::sin(2.0 * k_pi * 5.5 * t) * std::min(1.0, t / 0.3);
        const double raw = a.saw(hz * vibrato * 1.003) + b.saw(hz * vibrato * 0.997);
        const double cutoff = hz * (1.5 + 5.0 * strike(t, 0.03, 0.15));
        out[i] = static_cast<float>(0.5 * tone.lowPass(static_cast<float>(raw), cutoff) *
                                    amp.at(t, gate));
    }
    return out;
}

// A soft-edged square, as from an old handheld console, with a touch of vibrato.
Mono chip(double hz, double gate) {
    const Adsr amp{0.005, 0.08, 0.6, 0.08};
    Mono out = silence(amp.length(gate));
    Oscillator osc;
    OnePole soften;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double vibrato =
            1.0 + 0.008 * std::sin(2.0 * k_pi * 6.0 * t) * std::min(1.0, t / 0.25);
        const float raw = osc.square(hz * vibrato, 0.25);
        out[i] = static_cast<float>(0.4 * soften.lowPass(raw, 2500.0) * amp.at(t, gate));
    }
    return out;
}

template <typename Voice>
void play(Mono& out, std::span<const Note> notes, Voice&& voice) {
    for (const Note& note : notes) {
        mixAt(out, voice(midiToHz(note.midi), note.gate), note.at, note.level);
    }
}

}  // namespace

Audio penFail() {
    // "Uh-oh": a sung falling minor third, the second syllable sagging, through vowel formants.
    Mono out = silence(0.8);
    Oscillator saw;
    Oscillator soft;
    Svf formant1;
    Svf formant2;
    const Curve pitch({{0.0, 455.0}, {0.24, 440.0}, {0.3, 370.0}, {0.55, 362.0}, {0.8, 318.0}});
    const Curve level(
        {{0.0, 0.0}, {0.03, 1.0}, {0.2, 0.85}, {0.26, 0.1}, {0.31, 1.0}, {0.6, 0.7}, {0.78, 0.0}});
    const Curve f1({{0.0, 700.0}, {0.26, 700.0}, {0.32, 480.0}});
    const Curve f2({{0.0, 1200.0}, {0.26, 1200.0}, {0.32, 850.0}});
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double depth = t < 0.35 ? 0.0 : 0.02 * std::min(1.0, (t - 0.35) / 0.25);
        const double hz = pitch.at(t) * (1.0 + depth * std::sin(2.0 * k_pi * 6.0 * t));
        const float source = saw.saw(hz);
        const double voiced = formant1.bandPass(source, f1.at(t), 4.0) +
                              0.6 * formant2.bandPass(source, f2.at(t), 5.0) +
                              0.5 * soft.triangle(hz);
        out[i] = static_cast<float>(voiced * level.at(t));
    }
    return monoAudio(std::move(out));
}

Audio levelComplete() {
    // Bells race up C major and land on a ringing chord that glitters as it fades.
    Mono out = silence(1.2);
    constexpr std::array<int, 5> run = {72, 76, 79, 84, 88};
    for (std::size_t n = 0; n < run.size(); ++n) {
        const double at = 0.07 * static_cast<double>(n);
        mixAt(out, bell(midiToHz(run[n]), 0.5, 0.18), at, 0.55f);
        mixAt(out, marimba(midiToHz(run[n] - 12), 0.4, 0.6), at, 0.5f);
    }
    constexpr std::array<int, 4> chord = {84, 88, 91, 96};
    for (const int note : chord) {
        mixAt(out, bell(midiToHz(note), 0.85, 0.35), 0.36, 0.4f);
    }
    Oscillator low;
    Oscillator fifth;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double swell = strike(t - 0.36, 0.05, 0.3);
        const double tremolo = 0.8 + 0.2 * std::sin(2.0 * k_pi * 7.0 * t);
        out[i] += static_cast<float>(0.25 * swell * tremolo *
                                     (low.triangle(midiToHz(72)) + fifth.triangle(midiToHz(79))));
    }
    Rng rng(0x1EE7);
    for (int n = 0; n < 6; ++n) {
        const double at = 0.45 + 0.09 * n + rng.range(0.0, 0.03);
        mixAt(out, bell(midiToHz(rng.uniform() < 0.5 ? 100 : 103), 0.25, 0.06), at, 0.2f);
    }
    Audio audio = monoAudio(std::move(out));
    fadeOut(audio, 0.25);
    return audio;
}

Audio dialogWinFanfare() {
    // Brass in F: three pickups, then up a fourth to a held chord over a cymbal swell.
    Mono out = silence(1.0);
    constexpr std::array<Note, 6> notes = {{
        {0.0, 0.08, 72, 0.8f},
        {0.12, 0.08, 72, 0.8f},
        {0.24, 0.08, 72, 0.85f},
        {0.36, 0.45, 77, 1.0f},
        {0.36, 0.45, 69, 0.55f},
        {0.36, 0.45, 65, 0.5f},
    }};
    play(out, notes, brass);
    Rng rng(0xFA4F);
    Svf sizzle;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double cymbal = sizzle.highPass(rng.white(), 6000.0) * strike(t - 0.36, 0.01, 0.25);
        out[i] += static_cast<float>(0.12 * cymbal);
    }
    Audio audio = monoAudio(std::move(out));
    fadeOut(audio, 0.15);
    return audio;
}

Audio dialogWinVariant() {
    // A chiptune flourish in G over plucked chords, topped by a bell.
    Mono out = silence(1.0);
    constexpr std::array<Note, 5> lead = {{
        {0.0, 0.06, 74, 0.8f},
        {0.08, 0.06, 79, 0.8f},
        {0.16, 0.06, 83, 0.85f},
        {0.24, 0.06, 86, 0.85f},
        {0.34, 0.42, 91, 1.0f},
    }};
    play(out, lead, chip);
    Rng rng(0xC41F);
    constexpr std::array<int, 4> strum = {55, 59, 62, 67};
    for (std::size_t n = 0; n < strum.size(); ++n) {
        mixAt(out, pluck(midiToHz(strum[n]), 0.62, 0.6, rng), 0.34 + 0.015 * static_cast<double>(n),
              0.45f);
    }
    mixAt(out, bell(midiToHz(98), 0.5, 0.2), 0.34, 0.25f);
    Audio audio = monoAudio(std::move(out));
    fadeOut(audio, 0.15);
    return audio;
}

}  // namespace soundgen
