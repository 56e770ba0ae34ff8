#pragma once

#include <vector>

namespace soundgen::menu_score {

// Twelve bars of 4/4 at 100 beats a minute, counted in eighth notes: 28.8 s, which loops.
inline constexpr int k_bars = 12;
inline constexpr int k_eighths_per_bar = 8;
inline constexpr double k_eighth_seconds = 0.3;

struct Note {
    int start;  // eighths from the top of the loop
    int length;
    int midi;
};

struct Chord {
    int root;  // pitch class, C = 0
    bool minor;
    bool seventh;

    // The chord's notes from `low` (inclusive) to `high` (exclusive), lowest first.
    std::vector<int> tones(int low, int high) const;
    // The root as a MIDI note in the octave from `low` up.
    int rootFrom(int low) const { return low + ((root - low) % 12 + 12) % 12; }
};

std::vector<Note> melody();

// One chord per bar.
std::vector<Chord> chords();

}  // namespace soundgen::menu_score
