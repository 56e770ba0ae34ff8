/*
 * Turns a WAV file into an immutable, shared AudioClip through SDL, and works out how long it
 * plays.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Whole frames divided by frequency: 16-bit stereo has 2 * 16 / 8 = 4 bytes a frame, so 176400
// bytes at 44100 Hz are 44100 frames, 1 second. Unusable format values give 0, which also avoids
// dividing by zero.
double LengthOf(const PcmData& pcm) {
    const int frameBytes = pcm.channels * static_cast<int>(SDL_AUDIO_BITSIZE(pcm.format)) / 8;
    if (frameBytes <= 0 || pcm.frequency <= 0) {
        return 0;
    }
    const auto frames = pcm.bytes.size() / static_cast<std::size_t>(frameBytes);
    return static_cast<double>(frames) / pcm.frequency;
}

}  // namespace

// length_ reads pcm_ after the move into it, so pcm_ must stay declared before length_.
AudioClip::AudioClip(std::string name, PcmData pcm)
    : name_(std::move(name)), pcm_(std::move(pcm)), length_(LengthOf(pcm_)) {}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!stream) {
        Log::Error("Audio clip {} cannot be opened: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // Closes the stream whatever happens.
    if (!SDL_LoadWAV_RW(stream, 1, &spec, &samples, &length)) {
        Log::Error("Audio clip {} is not a readable WAV file: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    PcmData pcm{spec.freq, spec.format, spec.channels, std::vector<std::uint8_t>(length)};
    // An empty vector's data() may be null, which memcpy must not be given.
    if (length > 0) {
        std::memcpy(pcm.bytes.data(), samples, length);
    }
    SDL_FreeWAV(samples);
    return std::make_shared<const AudioClip>(file.stem().string(), std::move(pcm));
}

}  // namespace engine
