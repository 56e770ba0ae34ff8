/*
 * Synthesises single struck, plucked and clicking notes, each returned as a new buffer of the
 * length asked for. The tuned percussion is a table of partials handed to modal; the others run a
 * noise source or oscillator sample by sample under a decay. Every voice tapers its end, so a note
 * cut off while still ringing does not click. Voices that take an Rng advance it, so the order of
 * calls changes what later ones sound like.
 */
#include "synth/Voices.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/Oscillator.h"

namespace soundgen {

Mono modal(double hz, double seconds, std::initializer_list<Partial> partials, double attack) {
    Mono out = silence(seconds);
    const std::size_t rise = samplesFor(attack);
    for (const Partial& partial : partials) {
        const double frequency = hz * partial.ratio;
        // Partials close to or above half the sample rate would fold back as false pitches, so
        // they are left out: at 44.1 kHz, a ratio of 5.4 on 4000 Hz gives 21600 Hz and is skipped.
        if (frequency >= 0.45 * k_sample_rate) {
            continue;
        }
        // Turn a unit phasor a fixed angle each sample rather than call sin() per sample:
        // struck sounds are the bulk of the work, and this keeps the whole run quick.
        const double step = 2.0 * k_pi * frequency / k_sample_rate;
        const double turnCos = std::cos(step);
        const double turnSin = std::sin(step);
        // The loss per sample, so that after tau seconds the product has fallen to 1/e. tau must
        // be above zero.
        const double fall = std::exp(-1.0 / (partial.tau * k_sample_rate));
        double re = 1.0;
        double im = 0.0;
        double envelope = partial.level;
        for (std::size_t i = 0; i < out.size(); ++i) {
            double gain = envelope;
            // The envelope holds still during the rise and starts to decay only afterwards, so the
            // partial reaches its full level. With no attack, rise is 0 and this division is never
            // run.
            if (i < rise) {
                gain *=
                    0.5 - 0.5 * std::cos(k_pi * static_cast<double>(i) / static_cast<double>(rise));
            } else {
                envelope *= fall;
            }
            out[i] += static_cast<float>(gain * im);
            // Both new values need the old re, hence the temporary. The output takes im, which
            // starts at 0, so each partial begins as a sine without a step.
            const double nextRe = re * turnCos - im * turnSin;
            im = re * turnSin + im * turnCos;
            re = nextRe;
        }
    }
    taperEnd(out);
    return out;
}

Mono marimba(double hz, double seconds, double velocity) {
    // Low bars ring longer than high ones.
    const double tau = 0.45 * std::sqrt(440.0 / hz);
    // Velocity leaves the fundamental alone and lifts the upper partials, so harder strikes sound
    // brighter: the second partial goes from 0.18 at velocity 0 to 0.43 at 1.
    Mono out = modal(hz, seconds,
                     {{1.0, 1.0, tau},
                      {3.93, 0.18 + 0.25 * velocity, tau * 0.18},
                      {10.0, 0.04 + 0.08 * velocity, tau * 0.06}},
                     0.0025);
    // Seeding from the pitch gives the same note the same mallet noise on every call.
    Rng rng(static_cast<std::uint64_t>(hz * 1000.0));
    mixAt(out, tick(2.0 * hz, 0.7, 0.003, 0.02, rng), 0.0, static_cast<float>(0.08 * velocity));
    return out;
}

Mono bell(double hz, double seconds, double tau) {
    // Ratios that are not whole multiples give the metallic clang, and shorter decays for the
    // higher partials let the tone mellow as it rings.
    return modal(hz, seconds,
                 {{1.0, 1.0, tau},
                  {2.0, 0.35, tau * 0.6},
                  {2.76, 0.25, tau * 0.35},
                  {5.4, 0.12, tau * 0.18},
                  {8.93, 0.05, tau * 0.1}},
                 0.001);
}

Mono pluck(double hz, double seconds, double brightness, Rng& rng) {
    // The averaging filter in the loop adds half a sample of delay; take it off the line.
    const double delay = std::max(2.0, k_sample_rate / hz - 0.5);
    // The older of the two reads lies whole + 1 samples back, so the line needs one slot more than
    // that. At 440 Hz and 44.1 kHz the delay is about 99.73: 101 slots, blending the samples 99
    // and 100 back, mostly the latter.
    const auto length = static_cast<std::size_t>(delay) + 2;
    const double fraction = delay - std::floor(delay);
    std::vector<float> line(length, 0.0f);
    OnePole pick;
    // The string starts out full of noise, and brightness sets how much treble it has: the cutoff
    // runs from 500 Hz at 0 to 9500 Hz at 1.
    for (float& sample : line) {
        sample = pick.lowPass(rng.white(), 500.0 + 9000.0 * brightness);
    }

    Mono out = silence(seconds);
    std::size_t write = 0;
    float previous = 0.0f;
    const auto whole = static_cast<std::size_t>(std::floor(delay));
    for (float& sample : out) {
        // Adding length first keeps the unsigned subtraction from going below zero.
        const std::size_t read0 = (write + length - whole) % length;
        const std::size_t read1 = (read0 + length - 1) % length;
        const auto delayed =
            static_cast<float>(line[read0] * (1.0 - fraction) + line[read1] * fraction);
        // Averaging neighbours dulls the highs on every trip round the line, and the 0.996 below
        // drains the rest, so the note darkens as it dies away.
        const float averaged = 0.5f * (delayed + previous);
        previous = delayed;
        line[write] = 0.996f * averaged;
        write = (write + 1) % length;
        sample = delayed;
    }
    // Ease the pick in over a millisecond: the noise burst would otherwise start with a step.
    const std::size_t rise = std::min(samplesFor(0.001), out.size());
    for (std::size_t i = 0; i < rise; ++i) {
        out[i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(rise));
    }
    taperEnd(out);
    return out;
}

Mono thump(double fromHz, double toHz, double sweepTau, double decayTau, double seconds) {
    Mono out = silence(seconds);
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // The pitch glides towards toHz: from 150 to 50 Hz, it is near 87 Hz after one sweepTau.
        // The oscillator accumulates phase, so the changing frequency causes no jumps.
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / sweepTau);
        out[i] = static_cast<float>(osc.sine(hz) * strike(t, 0.001, decayTau));
    }
    taperEnd(out);
    return out;
}

Mono tick(double hz, double q, double tau, double seconds, Rng& rng) {
    Mono out = silence(seconds);
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // Draws one random value per sample, so a different length also changes where the Rng is
        // left for the next caller. A higher q narrows the band and makes the click more pitched.
        out[i] = static_cast<float>(filter.bandPass(rng.white(), hz, q) * strike(t, 0.0005, tau));
    }
    taperEnd(out);
    return out;
}

}  // namespace soundgen
