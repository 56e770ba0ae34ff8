// Hazards that strike: explosions, shots and falling stone. Each is a crack, a body and a tail
// in different proportions, so a bomb, a cannon and a pistol never sound alike.

#include <cmath>

#include "clips/Recipes.h"
#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/Master.h"
#include "synth/Noise.h"
#include "synth/Reverb.h"
#include "synth/Voices.h"

namespace soundgen {
namespace {

// Rounds off the loudest moments the way an overdriven speaker would, for weight.
void saturate(Mono& signal, double drive) {
    const double norm = std::tanh(drive);
    for (float& sample : signal) {
        sample = static_cast<float>(std::tanh(drive * sample) / norm);
    }
}

void removeRumbleBelow(Mono& signal, double hz) {
    Svf filter;
    for (float& sample : signal) {
        sample = filter.highPass(sample, hz);
    }
}

// A room fed with a darkened copy: sharp cracks straight into the reverb ring metallic.
void addRoom(Mono& signal, double size, double damping, float wet) {
    Reverb room(size, damping);
    OnePole darken;
    for (float& sample : signal) {
        sample += wet * room.process(darken.lowPass(sample, 2500.0)).left;
    }
}

}  // namespace

Audio bombExplosion() {
    // A crack, a deep falling thump, a roaring body that darkens as it dies, and debris.
    Mono out = silence(1.2);
    Rng rng(0xB0AB);
    BrownNoise brown;
    Svf crackFilter;
    Svf bodyFilter;
    PinkNoise pink;
    const Curve cutoff({{0.0, 5000.0}, {0.12, 1600.0}, {0.5, 500.0}, {1.2, 250.0}});
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const float white = rng.white();
        const double crack = crackFilter.highPass(white, 1500.0) * strike(t, 0.0005, 0.012);
        const float deep = brown.next(rng);
        const float mid = pink.next(rng);
        const float roar = 1.5f * deep + 2.0f * mid + 0.3f * white;
        const double body = bodyFilter.lowPass(roar, cutoff.at(t), 0.9) * strike(t, 0.004, 0.3);
        out[i] = static_cast<float>(0.6 * crack + 0.9 * body);
    }
    mixAt(out, thump(95.0, 32.0, 0.07, 0.32, 1.2), 0.0, 0.8f);
    for (int n = 0; n < 40; ++n) {
        const double at = 0.04 + 0.7 * std::pow(rng.uniform(), 1.8);
        const auto level = static_cast<float>(0.15 * std::exp(-at / 0.35) * rng.range(0.3, 1.0));
        const double hz = rng.range(1500.0, 5000.0);
        mixAt(out, tick(hz, 2.0, 0.004, 0.03, rng), at, level);
    }
    saturate(out, 2.2);
    removeRumbleBelow(out, 25.0);
    Audio audio = monoAudio(std::move(out));
    fadeOut(audio, 0.3);
    return audio;
}

Audio cannonShot() {
    // Sharper and shorter than the bomb: a hard crack, a punchy boom with the ring of the
    // barrel, and an outdoor echo instead of a long roar.
    Mono out = silence(0.9);
    Rng rng(0xCA77);
    PinkNoise pink;
    Svf crackFilter;
    Svf bodyFilter;
    const Curve cutoff({{0.0, 3500.0}, {0.2, 450.0}});
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const float white = rng.white();
        const double crack = crackFilter.highPass(white, 900.0) * strike(t, 0.0003, 0.007);
        const double body =
            bodyFilter.lowPass(pink.next(rng) * 3.0f, cutoff.at(t), 0.8) * strike(t, 0.001, 0.09);
        out[i] = static_cast<float>(0.9 * crack + 1.1 * body);
    }
    mixAt(out, thump(170.0, 48.0, 0.025, 0.13, 0.9), 0.0, 0.8f);
    mixAt(out, modal(165.0, 0.6, {{1.0, 1.0, 0.1}, {2.32, 0.5, 0.06}, {3.9, 0.25, 0.04}}), 0.0,
          0.15f);
    saturate(out, 2.8);
    addRoom(out, 0.65, 0.6, 0.5f);
    removeRumbleBelow(out, 30.0);
    Audio audio = monoAudio(std::move(out));
    fadeOut(audio, 0.25);
    return audio;
}

Audio gunShot() {
    // A pistol: a very short bright crack, a mid-range bark and the slap of a small room.
    Mono out = silence(0.5);
    Rng rng(0x6A45);
    Svf crackFilter;
    Svf barkFilter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const float white = rng.white();
        const double crack = crackFilter.highPass(white, 2200.0) * strike(t, 0.0002, 0.004);
        const double bark = barkFilter.bandPass(white, 950.0, 0.8) * strike(t, 0.0004, 0.028);
        out[i] = static_cast<float>(1.0 * crack + 2.0 * bark);
    }
    mixAt(out, thump(240.0, 80.0, 0.008, 0.04, 0.3), 0.0, 0.35f);
    saturate(out, 4.0);
    addRoom(out, 0.45, 0.5, 0.9f);
    removeRumbleBelow(out, 60.0);
    Audio audio = monoAudio(std::move(out));
    fadeOut(audio, 0.15);
    return audio;
}

Audio rockRumble() {
    // A heavy low rumble under stones knocking against each other, the knocks spreading out
    // and softening as the rocks settle.
    Mono out = silence(1.2);
    Rng rng(0x50C4);
    BrownNoise brown;
    Svf rumbleFilter;
    const Curve swell({{0.0, 0.0}, {0.08, 1.0}, {0.5, 0.75}, {1.15, 0.0}});
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double rumble = rumbleFilter.lowPass(brown.next(rng), 150.0, 0.9);
        out[i] = static_cast<float>(1.3 * rumble * swell.at(t));
    }
    mixAt(out, thump(110.0, 45.0, 0.05, 0.15, 0.6), 0.0, 0.6f);
    // Irregular gaps, sometimes a quick double knock, smaller and higher stones towards the end.
    double at = 0.0;
    for (int n = 0; n < 24 && at < 1.0; ++n) {
        const double hz = rng.range(280.0, 900.0) * (1.0 + at);
        const auto level = static_cast<float>(rng.range(0.25, 1.0) * (1.0 - 0.65 * at));
        Mono knock =
            modal(hz, 0.15, {{1.0, 1.0, 0.025}, {1.71, 0.6, 0.018}, {2.93, 0.4, 0.01}}, 0.0005);
        mixAt(knock, tick(2.2 * hz, 1.0, 0.005, 0.03, rng), 0.0, 0.8f);
        mixAt(out, knock, at, 0.9f * level);
        const bool rattle = rng.uniform() < 0.3;
        at += rattle ? rng.range(0.012, 0.03) : rng.range(0.03, 0.12) * (1.0 + at);
    }
    OnePole soften;
    for (float& sample : out) {
        sample = soften.lowPass(sample, 4500.0);
    }
    removeRumbleBelow(out, 28.0);
    Audio audio = monoAudio(std::move(out));
    fadeOut(audio, 0.15);
    return audio;
}

}  // namespace soundgen
