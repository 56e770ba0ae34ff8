/*
 * Shared helpers for sample buffers: converting between seconds, samples and decibels, and mixing,
 * scaling and tapering in place. Mixing adds to what dst already holds and never resizes it.
 */
#include "synth/Signal.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

std::size_t samplesFor(double seconds) {
    // Negative times become 0 before the cast to an unsigned type; others round to the nearest
    // sample, so 0.0025 s at 44.1 kHz (110.25) is 110.
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * k_sample_rate));
}

double timeOf(std::size_t index) {
    return static_cast<double>(index) / k_sample_rate;
}

Mono silence(double seconds) {
    return Mono(samplesFor(seconds), 0.0f);
}

void mixAt(Mono& dst, const Mono& src, double at, float gain) {
    const std::size_t start = samplesFor(at);
    // Without this, the unsigned dst.size() - start below would wrap round to a huge count.
    if (start >= dst.size()) {
        return;
    }
    const std::size_t count = std::min(src.size(), dst.size() - start);
    for (std::size_t i = 0; i < count; ++i) {
        dst[start + i] += gain * src[i];
    }
}

void mixWrapped(Mono& dst, const Mono& src, std::size_t start, float gain) {
    if (dst.empty()) {
        return;
    }
    std::size_t at = start % dst.size();
    std::size_t done = 0;
    while (done < src.size()) {
        // Copies up to the end of dst or of src, whichever is nearer. With 10 samples in dst, 25
        // in src and a start of 8, the runs are 2, 10, 10 and 3.
        const std::size_t run = std::min(src.size() - done, dst.size() - at);
        for (std::size_t i = 0; i < run; ++i) {
            dst[at + i] += gain * src[done + i];
        }
        done += run;
        at = 0;
    }
}

void scale(Mono& signal, float gain) {
    for (float& sample : signal) {
        sample *= gain;
    }
}

void taperEnd(Mono& signal, double seconds) {
    const std::size_t length = std::min(samplesFor(seconds), signal.size());
    // Counts back from the end, so the very last sample is multiplied by 0; a signal shorter than
    // the taper is shaped over its whole length.
    for (std::size_t i = 0; i < length; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(length);
        signal[signal.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(k_pi * u));
    }
}

double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

double gainToDb(double gain) {
    // The floor keeps the logarithm finite: a gain of 0 reads as -240 dB.
    return 20.0 * std::log10(std::max(gain, 1e-12));
}

}  // namespace soundgen
