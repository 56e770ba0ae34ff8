/*
 * Turns the menu tune's note text into timed MIDI notes and supplies the chord for each bar. The
 * melody is parsed one bar at a time, each name becoming a number through two small helpers that
 * throw on a bad letter. Chords come from a fixed list and are spelled out over a pitch range on
 * request.
 */
#include "clips/MenuScore.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <string>

namespace soundgen::menu_score {
namespace {

// The tune in C major, a bar per line, as NOTE:EIGHTHS ("-" rests). Two phrases over
// C G Am F, the second reaching higher, then a bridge over Am Em F G7 that leads home.
constexpr std::array<const char*, k_bars> k_melody = {
    "E5:2 G5:1 E5:1 C5:2 D5:1 E5:1",       //
    "D5:2 B4:1 G4:1 B4:4",                 //
    "C5:2 E5:1 A5:1 G5:2 E5:2",            //
    "F5:1 E5:1 D5:1 C5:1 A4:3 -:1",        //
    "E5:2 G5:1 E5:1 C6:2 B5:1 A5:1",       //
    "G5:2 D5:1 B4:1 D5:4",                 //
    "A5:2 G5:1 E5:1 C5:2 E5:2",            //
    "F5:2 A5:1 G5:1 F5:1 E5:1 D5:2",       //
    "E5:1 A5:1 C6:2 B5:1 A5:1 E5:2",       //
    "D5:1 E5:1 G5:2 E5:4",                 //
    "F5:1 G5:1 A5:2 C6:1 A5:1 F5:2",       //
    "G5:2 D5:1 B4:1 D5:1 F5:1 G5:1 F5:1",  //
};

// Semitones above C. Only capitals match, which keeps the note B apart from the flat sign b.
int pitchClass(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            throw std::invalid_argument(std::string("bad note letter ") + letter);
    }
}

// "C#5" -> 73; octave 4 holds middle C (60).
int midiOf(const std::string& name) {
    int pitch = pitchClass(name.at(0));
    std::size_t at = 1;
    if (name.at(at) == '#') {
        ++pitch;
        ++at;
    } else if (name.at(at) == 'b') {
        --pitch;
        ++at;
    }
    // The octave comes after the accidental, so a flat may drop below its octave's C: Cb4 gives -1
    // + 60 = 59.
    return pitch + 12 * (std::stoi(name.substr(at)) + 1);
}

}  // namespace

std::vector<int> Chord::tones(int low, int high) const {
    const std::array<int, 4> intervals = {0, minor ? 3 : 4, 7, 10};
    const std::size_t count = seventh ? 4 : 3;
    std::vector<int> out;
    for (int note = low; note < high; ++note) {
        for (std::size_t i = 0; i < count; ++i) {
            // Works for negative differences too, as a multiple of 12 leaves 0 either way. C major
            // from 55 to 72 gives 55, 60, 64, 67.
            if ((note - root - intervals[i]) % 12 == 0) {
                out.push_back(note);
            }
        }
    }
    return out;
}

std::vector<Note> melody() {
    std::vector<Note> notes;
    for (int bar = 0; bar < k_bars; ++bar) {
        std::istringstream line(k_melody[static_cast<std::size_t>(bar)]);
        int at = bar * k_eighths_per_bar;
        std::string token;
        while (line >> token) {
            const std::size_t colon = token.find(':');
            const std::string name = token.substr(0, colon);
            const int length = std::stoi(token.substr(colon + 1));
            if (name != "-") {
                notes.push_back({at, length, midiOf(name)});
            }
            at += length;
        }
        // Each bar starts from its own index, so a wrong sum would leave a gap or overlap the next
        // bar.
        if (at != (bar + 1) * k_eighths_per_bar) {
            throw std::logic_error("menu melody: bar " + std::to_string(bar + 1) +
                                   " does not add up to a bar");
        }
    }
    return notes;
}

std::vector<Chord> chords() {
    constexpr Chord c{0, false, false};
    constexpr Chord g{7, false, false};
    constexpr Chord am{9, true, false};
    constexpr Chord f{5, false, false};
    constexpr Chord em{4, true, false};
    constexpr Chord g7{7, false, true};
    // addHarmony indexes this by bar, so it needs k_bars entries. Its closing bass walk adds 4 to
    // the last root, reaching B only while that root is G.
    return {c, g, am, f, c, g, am, f, am, em, f, g7};
}

}  // namespace soundgen::menu_score
