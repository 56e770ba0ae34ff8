// Hazards with an engine or a blade: the car, the helicopter and the knife killers.

#include <algorithm>
#include <cmath>

#include "clips/Recipes.h"
#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/Master.h"
#include "synth/Noise.h"
#include "synth/Oscillator.h"
#include "synth/Voices.h"

namespace soundgen {
namespace {

// Noise through a band-pass whose centre follows `centre`, shaped by `level`: a blade
// cutting the air.
void swish(Mono& out, const Curve& centre, const Curve& level, double q, Rng& rng) {
    Svf filter;
    OnePole air;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const float white = rng.white();
        const double cut = filter.bandPass(white, centre.at(t), q);
        const double breath = air.lowPass(white, 900.0);
        out[i] += static_cast<float>((cut + 0.6 * breath) * level.at(t));
    }
}

}  // namespace

Audio carDrive() {
    // Idle, a rev, a gear change and a second pull as the car leaves: the engine's firing
    // rate sets the pitch, the throttle its brightness, and distance dulls and quietens it.
    Mono out = silence(1.5);
    const Curve firing({{0.0, 36.0},
                        {0.12, 36.0},
                        {0.45, 92.0},
                        {0.6, 102.0},
                        {0.68, 68.0},
                        {1.1, 90.0},
                        {1.5, 86.0}});
    const Curve throttle(
        {{0.0, 0.3}, {0.14, 1.0}, {0.6, 1.0}, {0.66, 0.35}, {0.76, 1.0}, {1.5, 0.8}});
    const Curve distance({{0.0, 0.75}, {0.3, 1.0}, {0.9, 0.9}, {1.5, 0.3}});
    const Curve doppler({{0.0, 1.0}, {1.0, 1.0}, {1.5, 0.95}});
    Rng rng(0xCA2D);
    Oscillator cylinders;
    Oscillator crank;
    OnePole wobble;
    Svf engine;
    Svf exhaust;
    OnePole tyres;
    OnePole far;
    Svf subCut;
    PinkNoise road;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double unevenness = 1.0 + 0.6 * wobble.lowPass(rng.white(), 25.0);
        const double hz = firing.at(t) * doppler.at(t) * unevenness;
        const double load = throttle.at(t);
        const double pulse = cylinders.saw(hz) + 0.3 * crank.square(0.5 * hz, 0.3);
        const double tone =
            engine.lowPass(static_cast<float>(pulse), 400.0 + 14.0 * hz * load, 1.4);
        const double puffs = 0.5 + 0.5 * std::sin(2.0 * k_pi * cylinders.phase());
        const double rasp = exhaust.bandPass(rng.white(), 700.0 + 6.0 * hz, 1.2) * puffs * load;
        const double rolling = tyres.lowPass(road.next(rng), 700.0) * (hz / 100.0);
        const double mixed = (0.8 * tone + 0.35 * rasp + 0.4 * rolling) * (0.55 + 0.45 * load);
        const double dulled = far.lowPass(static_cast<float>(mixed), 7000.0 - 4500.0 * t / 1.5);
        // Below the firing rate there is only rumble that small speakers turn into mud.
        const double clean = subCut.highPass(static_cast<float>(dulled), 70.0);
        out[i] = static_cast<float>(std::tanh(1.5 * clean * distance.at(t)));
    }
    Audio audio = monoAudio(std::move(out));
    fadeIn(audio, 0.05);
    fadeOut(audio, 0.3);
    return audio;
}

Audio helicopterRotor() {
    // Blade thumps twelve times a second over rotor wash and a faint turbine. Everything
    // repeats exactly in 1.5 s, so wherever the clip is cut or restarted it sounds the same.
    constexpr double k_length = 1.5;
    constexpr double k_blade_rate = 12.0;
    const std::size_t length = samplesFor(k_length);
    Rng rng(0x4E11);
    Mono noise(length);
    for (float& sample : noise) {
        sample = rng.white();
    }
    Svf thud;
    Svf slap;
    Svf wash;
    Mono out = renderLoop(length, [&](std::size_t i) {
        const double t = timeOf(i);
        const double blades = t * k_blade_rate;
        const double sincePass = (blades - std::floor(blades)) / k_blade_rate;
        const double strength = static_cast<long>(std::floor(blades)) % 2 == 0 ? 1.0 : 0.82;
        // A couple of milliseconds of rise, so each thump lands without a click.
        const double onset = 1.0 - std::exp(-sincePass / 0.0015);
        const double beat = strength * onset * std::exp(-sincePass / 0.02);
        const double snap = strength * onset * std::exp(-sincePass / 0.006);
        const float white = noise[i];
        double sample = 1.6 * thud.lowPass(white, 450.0, 1.2) * beat;
        // Both tones fit a whole number of cycles into the loop (99 and 2940).
        sample += 0.5 * std::sin(2.0 * k_pi * 66.0 * t) * beat;
        sample += 0.6 * slap.bandPass(white, 1300.0, 1.5) * snap;
        sample += 0.22 * wash.lowPass(white, 900.0) * (0.7 + 0.3 * beat);
        sample += 0.008 * std::sin(2.0 * k_pi * 1960.0 * t);
        return static_cast<float>(sample);
    });
    return monoAudio(std::move(out));
}

Audio knifeSwish() {
    // One fast slash that rises and falls in pitch, then the bright ring of the blade.
    Mono out = silence(0.35);
    Rng rng(0x4B01);
    swish(out, Curve({{0.0, 900.0}, {0.09, 5500.0}, {0.2, 2500.0}}),
          Curve({{0.0, 0.0}, {0.07, 1.0}, {0.12, 0.75}, {0.22, 0.0}}), 2.0, rng);
    Mono ring =
        modal(2900.0, 0.29,
              {{1.0, 1.0, 0.09}, {1.48, 0.7, 0.07}, {2.33, 0.5, 0.05}, {3.1, 0.3, 0.03}}, 0.004);
    mixAt(out, ring, 0.06, 0.12f);
    Audio audio = monoAudio(std::move(out));
    fadeOut(audio, 0.05);
    return audio;
}

Audio knifeDoubleSwish() {
    // Two quick, breathier slashes, the second harder; no ring, so it reads as a different
    // attacker.
    Mono out = silence(0.36);
    Rng rng(0x4B02);
    swish(out, Curve({{0.0, 600.0}, {0.06, 3500.0}, {0.14, 1800.0}}),
          Curve({{0.0, 0.0}, {0.045, 0.7}, {0.14, 0.0}}), 1.4, rng);
    swish(out, Curve({{0.15, 700.0}, {0.22, 4200.0}, {0.32, 2000.0}}),
          Curve({{0.15, 0.0}, {0.2, 1.0}, {0.33, 0.0}}), 1.4, rng);
    Audio audio = monoAudio(std::move(out));
    fadeOut(audio, 0.03);
    return audio;
}

}  // namespace soundgen
