/*
 * Measures finished clips and edits them in place: fades, gain and the starting point of a loop.
 * The measuring helpers work on linear gain; measure turns their results into decibels, while
 * normalise uses them directly to choose one gain for the whole clip. Frame counts come from the
 * first channel, so all channels must have the same length.
 */
#include "synth/Master.h"

#include <algorithm>
#include <cmath>

#include "synth/Filter.h"

namespace soundgen {
namespace {

double peakOf(const Audio& audio) {
    double peak = 0.0;
    for (const Mono& channel : audio.channels) {
        for (const float sample : channel) {
            peak = std::max(peak, static_cast<double>(std::abs(sample)));
        }
    }
    return peak;
}

double rmsOf(const Audio& audio) {
    double sum = 0.0;
    std::size_t count = 0;
    for (const Mono& channel : audio.channels) {
        for (const float sample : channel) {
            sum += static_cast<double>(sample) * sample;
        }
        count += channel.size();
    }
    return count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count));
}

double loudnessOf(const Audio& audio) {
    if (audio.frames() == 0) {
        return 0.0;
    }
    // A clip shorter than 400 ms is averaged over its own length instead, so a brief sound is not
    // diluted by silence it does not have.
    const std::size_t window = std::min(samplesFor(0.4), audio.frames());
    std::vector<double> energy(audio.frames(), 0.0);
    for (const Mono& channel : audio.channels) {
        // Each channel gets a fresh filter, or the end of one would ring into the start of the
        // next.
        Svf weighting;
        for (std::size_t i = 0; i < channel.size(); ++i) {
            const double weighed = weighting.highPass(channel[i], 120.0);
            energy[i] += weighed * weighed;
        }
    }
    double running = 0.0;
    double loudest = 0.0;
    for (std::size_t i = 0; i < energy.size(); ++i) {
        running += energy[i];
        // Slides the window by dropping the sample that just left it: with a window of 17640, step
        // 17640 adds its own energy and removes that of sample 0. Earlier sums cover a part-filled
        // window and cannot beat the first full one, as energies are not negative.
        if (i >= window) {
            running -= energy[i - window];
        }
        loudest = std::max(loudest, running);
    }
    // Dividing by the channel count too makes two identical channels read the same as one.
    const double perSample = loudest / static_cast<double>(window * audio.channels.size());
    return std::sqrt(std::max(perSample, 0.0));
}

double fadeGain(std::size_t index, std::size_t length) {
    // Runs from 0 at index 0 through 0.5 at the midpoint, and would reach 1 at index length, so
    // the fade meets the untouched samples smoothly. Callers never get here with a length of zero,
    // since their loops do not run.
    return 0.5 - 0.5 * std::cos(k_pi * static_cast<double>(index) / static_cast<double>(length));
}

}  // namespace

Levels measure(const Audio& audio) {
    return {gainToDb(peakOf(audio)), gainToDb(rmsOf(audio)), gainToDb(loudnessOf(audio))};
}

void fadeIn(Audio& audio, double seconds) {
    const std::size_t length = std::min(samplesFor(seconds), audio.frames());
    for (Mono& channel : audio.channels) {
        for (std::size_t i = 0; i < length; ++i) {
            channel[i] *= static_cast<float>(fadeGain(i, length));
        }
    }
}

void fadeOut(Audio& audio, double seconds) {
    const std::size_t length = std::min(samplesFor(seconds), audio.frames());
    for (Mono& channel : audio.channels) {
        for (std::size_t i = 0; i < length; ++i) {
            channel[channel.size() - 1 - i] *= static_cast<float>(fadeGain(i, length));
        }
    }
}

void normalise(Audio& audio, double peakDb, double loudnessCeilingDb) {
    const double peak = peakOf(audio);
    // Silence has no gain that would bring it to the target, and the division below needs a peak
    // above zero.
    if (peak <= 0.0) {
        return;
    }
    const double byPeak = dbToGain(peakDb) / peak;
    const double byLoudness = dbToGain(loudnessCeilingDb) / std::max(loudnessOf(audio), 1e-9);
    // The smaller gain keeps both limits. With a peak of 0.5 and a loudness of 0.2, targets of 0.5
    // and 0.1 allow gains of 1 and 0.5; 0.5 wins and the clip peaks at 0.25.
    const auto gain = static_cast<float>(std::min(byPeak, byLoudness));
    for (Mono& channel : audio.channels) {
        scale(channel, gain);
    }
}

void rotateToQuietStart(Audio& audio, std::size_t searchFrames) {
    const std::size_t limit = std::min(searchFrames, audio.frames());
    std::size_t quietest = 0;
    double quietestLevel = 1e9;
    for (std::size_t i = 0; i < limit; ++i) {
        double level = 0.0;
        for (const Mono& channel : audio.channels) {
            level += std::abs(channel[i]);
        }
        // Levels are summed over the channels, so a frame counts as quiet only if both sides are;
        // ties keep the earliest frame.
        if (level < quietestLevel) {
            quietestLevel = level;
            quietest = i;
        }
    }
    // Every channel turns by the same amount, or left and right would drift apart in time.
    for (Mono& channel : audio.channels) {
        std::rotate(channel.begin(), channel.begin() + static_cast<std::ptrdiff_t>(quietest),
                    channel.end());
    }
}

}  // namespace soundgen
