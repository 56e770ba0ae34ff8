#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace soundgen {

// The rate every clip is synthesised at. A build may ask for a lower one (the browser build
// does, so a first visit downloads half as much); the synthesis is the same, band-limited.
#if defined(SOUNDGEN_SAMPLE_RATE)
inline constexpr int k_sample_rate = SOUNDGEN_SAMPLE_RATE;
#else
inline constexpr int k_sample_rate = 44100;
#endif
inline constexpr double k_pi = 3.14159265358979323846;

using Mono = std::vector<float>;

// A rendered clip: one channel, or two (left, right).
struct Audio {
    std::vector<Mono> channels;

    std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
};

inline Audio monoAudio(Mono signal) {
    return Audio{{std::move(signal)}};
}

std::size_t samplesFor(double seconds);
double timeOf(std::size_t index);
Mono silence(double seconds);

// Adds src into dst from `at` seconds on; whatever would land past dst's end is dropped.
void mixAt(Mono& dst, const Mono& src, double at, float gain = 1.0f);

// Adds src into dst from sample `start` on, wrapping past the end back to the start, so that
// tails which ring over the end of a loop sound at its beginning.
void mixWrapped(Mono& dst, const Mono& src, std::size_t start, float gain = 1.0f);

void scale(Mono& signal, float gain);

// Eases the last `seconds` down to zero, so a note cut short ends without a click.
void taperEnd(Mono& signal, double seconds = 0.005);

// Renders one pass of a loop of `length` samples, after a lead-in over its last `preroll`
// samples: whatever keeps state (filters, delay lines) has by then heard the end of the loop,
// so the loop point is seamless. A preroll longer than the state's memory is enough.
template <typename Generator>
Mono renderLoop(std::size_t length, Generator&& next, std::size_t preroll) {
    preroll = preroll < length ? preroll : length;
    for (std::size_t i = length - preroll; i < length; ++i) {
        next(i);
    }
    Mono out(length);
    for (std::size_t i = 0; i < length; ++i) {
        out[i] = next(i);
    }
    return out;
}

template <typename Generator>
Mono renderLoop(std::size_t length, Generator&& next) {
    return renderLoop(length, next, length);
}

double dbToGain(double db);
double gainToDb(double gain);

}  // namespace soundgen
