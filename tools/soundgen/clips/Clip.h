#pragma once

#include <vector>

#include "synth/Signal.h"

namespace soundgen {

enum class Folder { Music, Sfx };

// How a clip is played: once (fades at both ends), or looped (no fades; the end runs
// straight into the start).
enum class Playback { Once, Loop };

struct Clip {
    const char* name;
    Folder folder;
    Playback playback;
    // How loud the clip may feel (see Levels::loudnessDb); quieter for sounds that go on for a
    // while or repeat, so they sit under the one-off events.
    double loudnessDb;
    Audio (*render)();
};

// Every clip the game plays, in the order they are written.
const std::vector<Clip>& catalogue();

// Folder of the clip under the output directory, e.g. "Sounds/SFX".
const char* folderPath(Folder folder);

}  // namespace soundgen
