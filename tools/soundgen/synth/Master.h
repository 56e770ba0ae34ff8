#pragma once

#include <cstddef>

#include "synth/Signal.h"

namespace soundgen {

struct Levels {
    double peakDb;
    double rmsDb;
    // RMS of the loudest 400 ms, with the deep bass weighed down as the ear does: a rough
    // stand-in for how loud the clip feels.
    double loudnessDb;
};

Levels measure(const Audio& audio);

// Raised-cosine fades over the first and last `seconds`.
void fadeIn(Audio& audio, double seconds);
void fadeOut(Audio& audio, double seconds);

// Scales the clip to peak at peakDb, or lower if that would make it feel louder than
// loudnessCeilingDb.
void normalise(Audio& audio, double peakDb, double loudnessCeilingDb);

// Rotates a loop so it starts on its quietest sample within the first `searchFrames`, which
// keeps the loop seamless while making its very first sample, heard after silence, tiny.
void rotateToQuietStart(Audio& audio, std::size_t searchFrames);

}  // namespace soundgen
