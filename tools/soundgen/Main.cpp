// soundgen: synthesises every sound the game plays and writes them as WAV files.
//
//   soundgen OUT_DIR            writes OUT_DIR/Sounds/Musics/*.wav and OUT_DIR/Sounds/SFX/*.wav
//   soundgen --verbose OUT_DIR  also prints each clip's length and levels
//   soundgen --list             prints the relative path of every clip it would write

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "clips/Clip.h"
#include "synth/Master.h"
#include "synth/Wav.h"

namespace {

using namespace soundgen;

// The clip "pen" in the Sfx folder gives "Sounds/SFX/pen.wav". Both --list and the writing loop
// use this, so the list matches what is written.
std::filesystem::path relativePath(const Clip& clip) {
    return std::filesystem::path(folderPath(clip.folder)) / (std::string(clip.name) + ".wav");
}

Audio finish(const Clip& clip) {
    Audio audio = clip.render();
    // A looped clip stays unfaded, since a dip at both ends would be heard at every seam.
    if (clip.playback == Playback::Once) {
        fadeIn(audio, 0.002);
        fadeOut(audio, 0.01);
    }
    // Comes after the fades, so the level is set on the audio as it will be written.
    normalise(audio, -1.0, clip.loudnessDb);
    return audio;
}

int usage() {
    std::fputs("usage: soundgen [--verbose] OUT_DIR | soundgen --list\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    std::filesystem::path outDir;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Acts as soon as it is reached: nothing is written, even if a folder was given before it,
        // and later arguments are not looked at.
        if (arg == "--list") {
            for (const Clip& clip : catalogue()) {
                std::printf("%s\n", relativePath(clip).generic_string().c_str());
            }
            return 0;
        }
        if (arg == "--verbose") {
            // The first argument without a leading dash is the folder; a second one or an unknown
            // option ends in the usage text.
            verbose = true;
        } else if (outDir.empty() && !arg.starts_with("-")) {
            outDir = arg;
        } else {
            return usage();
        }
    }
    if (outDir.empty()) {
        return usage();
    }

    try {
        double total = 0.0;
        for (const Clip& clip : catalogue()) {
            const Audio audio = finish(clip);
            const std::filesystem::path path = outDir / relativePath(clip);
            std::filesystem::create_directories(path.parent_path());
            writeWav(path, audio);
            const double seconds = timeOf(audio.frames());
            total += seconds;
            if (verbose) {
                const Levels levels = measure(audio);
                std::printf("%-22s %6.3f s  peak %6.2f dB  rms %6.2f dB  loudness %6.2f dB\n",
                            clip.name, seconds, levels.peakDb, levels.rmsDb, levels.loudnessDb);
            }
        }
        std::printf("soundgen: %zu clips, %.1f s of audio\n", catalogue().size(), total);
    } catch (const std::exception& error) {
        // Clips written before the failure stay on disk. Exit code 1 means a failed run, 2 a wrong
        // command line.
        std::fprintf(stderr, "soundgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
