// The menu's background tune: a marimba melody over plucked arpeggios, a soft pad, a round
// bass and light percussion, in a small room. Soft attacks and a moderate tempo keep it easy
// to hear on repeat; every note tail and the room's echo wrap past the end back to the start,
// so the loop has no seam.

#include <array>
#include <cmath>

#include "clips/MenuScore.h"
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

using namespace menu_score;

const std::size_t k_eighth = samplesFor(k_eighth_seconds);
const std::size_t k_loop = k_eighth * k_bars * k_eighths_per_bar;
// The room's return, about 10 dB under the dry mix: present, never washy.
constexpr float k_room_level = 1.5f;

// The dry stereo mix plus a mono send into the room.
struct Bus {
    Mono left = Mono(k_loop, 0.0f);
    Mono right = Mono(k_loop, 0.0f);
    Mono send = Mono(k_loop, 0.0f);

    // pan in [-1, 1], constant power.
    void place(const Mono& note, std::size_t start, double gain, double pan, double wet) {
        const double angle = (pan + 1.0) * k_pi / 4.0;
        mixWrapped(left, note, start, static_cast<float>(gain * std::cos(angle)));
        mixWrapped(right, note, start, static_cast<float>(gain * std::sin(angle)));
        mixWrapped(send, note, start, static_cast<float>(gain * wet));
    }
};

std::size_t eighthAt(int eighth) {
    return static_cast<std::size_t>(eighth) * k_eighth;
}

// Round bass: a sine with a little second harmonic and a filtered saw for small speakers.
Mono bassNote(double hz, double gate) {
    const Adsr amp{0.006, 0.3, 0.55, 0.08};
    Mono out = silence(amp.length(gate));
    Oscillator fundamental;
    Oscillator edge;
    Svf tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double body = fundamental.sine(hz) + 0.25 * std::sin(4.0 * k_pi * hz * t);
        const double grit = tone.lowPass(edge.saw(hz), 450.0);
        out[i] = static_cast<float>((body + 0.3 * grit) * amp.at(t, gate));
    }
    return out;
}

// Warm pad voice: two detuned triangles, darkened, swelling in slowly.
Mono padNote(double hz, double gate) {
    const Adsr amp{0.35, 0.5, 0.8, 0.5};
    Mono out = silence(amp.length(gate));
    Oscillator a;
    Oscillator b(0.5);
    OnePole tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const auto raw = static_cast<float>(a.triangle(hz * 1.002) + b.triangle(hz * 0.998));
        out[i] = static_cast<float>(tone.lowPass(raw, 1400.0) * amp.at(t, gate));
    }
    return out;
}

Mono shakerHit(Rng& rng) {
    Mono out = silence(0.12);
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(filter.highPass(rng.white(), 7000.0) *
                                    strike(timeOf(i), 0.006, 0.025));
    }
    taperEnd(out);
    return out;
}

void addMelody(Bus& bus, Rng& rng) {
    for (const Note& note : melody()) {
        const bool onBeat = note.start % 2 == 0;
        const double velocity = (onBeat ? 0.75 : 0.6) + rng.range(-0.06, 0.06);
        const Mono sound = marimba(midiToHz(note.midi), 1.4, velocity);
        bus.place(sound, eighthAt(note.start), 0.5 * velocity, -0.15, 0.35);
    }
}

void addHarmony(Bus& bus, Rng& rng) {
    constexpr std::array<std::size_t, k_eighths_per_bar> arpeggio = {0, 2, 1, 2, 3, 2, 1, 2};
    const std::vector<Chord> progression = chords();
    const double barSeconds = k_eighth_seconds * k_eighths_per_bar;
    for (int bar = 0; bar < k_bars; ++bar) {
        const Chord& chord = progression[static_cast<std::size_t>(bar)];
        const int first = bar * k_eighths_per_bar;

        const std::vector<int> voicing = chord.tones(55, 72);
        for (int step = 0; step < k_eighths_per_bar; ++step) {
            const int note = voicing[arpeggio[static_cast<std::size_t>(step)] % voicing.size()];
            const double gain = (step % 2 == 0 ? 0.42 : 0.32) + rng.range(-0.04, 0.04);
            bus.place(pluck(midiToHz(note), 0.9, 0.35, rng), eighthAt(first + step), gain, 0.45,
                      0.4);
        }

        const std::vector<int> pad = chord.tones(52, 67);
        for (std::size_t v = 0; v < pad.size(); ++v) {
            const double pan =
                -0.4 + 0.8 * static_cast<double>(v) / static_cast<double>(pad.size());
            bus.place(padNote(midiToHz(pad[v]), barSeconds - 0.05), eighthAt(first), 0.035, pan,
                      0.6);
        }

        const int root = chord.rootFrom(40);
        // The last bar walks through the fifth and the leading note back to C.
        const bool last = bar == k_bars - 1;
        const std::array<std::array<int, 3>, 4> pattern = {{
            {0, 3, root},
            {3, 1, root},
            {4, last ? 2 : 3, root + 7},
            {last ? 6 : 7, last ? 2 : 1, last ? root + 4 : root},
        }};
        for (const auto& [at, length, midi] : pattern) {
            const Mono sound = bassNote(midiToHz(midi), length * k_eighth_seconds - 0.04);
            bus.place(sound, eighthAt(first + at), 0.2, 0.0, 0.05);
        }
    }
}

void addPercussion(Bus& bus, Rng& rng) {
    const Mono kick = thump(130.0, 52.0, 0.02, 0.16, 0.4);
    const std::size_t sixteenth = k_eighth / 2;
    for (int bar = 0; bar < k_bars; ++bar) {
        const int first = bar * k_eighths_per_bar;
        const bool bridge = bar >= 8;
        bus.place(kick, eighthAt(first), 0.32, 0.0, 0.0);
        bus.place(kick, eighthAt(first + 4), 0.26, 0.0, 0.0);
        for (const int beat : {2, 6}) {
            Mono snap = tick(1900.0, 1.2, 0.03, 0.15, rng);
            mixAt(snap, tick(850.0, 1.5, 0.012, 0.06, rng), 0.0, 0.6f);
            bus.place(snap, eighthAt(first + beat), 0.16, 0.1, 0.3);
        }
        for (int step = 0; step < k_eighths_per_bar; ++step) {
            const double accent = step % 2 == 1 ? 0.09 : 0.05;
            bus.place(shakerHit(rng), eighthAt(first + step), accent, -0.3, 0.15);
            if (bridge) {
                bus.place(shakerHit(rng), eighthAt(first + step) + sixteenth, 0.035, -0.3, 0.15);
            }
        }
    }
}

}  // namespace

Audio menuTune() {
    Bus bus;
    Rng rng(0x3E4C);
    addMelody(bus, rng);
    addHarmony(bus, rng);
    addPercussion(bus, rng);

    Reverb room(0.6, 0.5);
    Mono wetRight(k_loop);
    // The room forgets within a few seconds; that much lead-in makes the loop seamless.
    const Mono wetLeft = renderLoop(
        k_loop,
        [&](std::size_t i) {
            const Reverb::Frame frame = room.process(bus.send[i]);
            wetRight[i] = frame.right;
            return frame.left;
        },
        samplesFor(6.0));
    Audio audio{{std::move(bus.left), std::move(bus.right)}};
    for (std::size_t i = 0; i < k_loop; ++i) {
        audio.channels[0][i] += k_room_level * wetLeft[i];
        audio.channels[1][i] += k_room_level * wetRight[i];
    }
    rotateToQuietStart(audio, samplesFor(0.002));
    return audio;
}

}  // namespace soundgen
