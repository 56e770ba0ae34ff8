#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded samples as a WAV file holds them, interleaved by channel.
struct PcmData {
    int frequency = 0;
    // An SDL_AudioFormat value (AUDIO_S16SYS...): sample type and size.
    std::uint16_t format = 0;
    int channels = 0;
    std::vector<std::uint8_t> bytes;
};

// A sound asset: its name, its length and its samples, shared by every source that plays it.
class AudioClip {
public:
    AudioClip(std::string name, PcmData pcm);

    // The clip of a WAV file, named after the file without folder or extension. Null, with an
    // error naming the file, when it is missing or cannot be decoded.
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    // Seconds one play lasts.
    double length() const { return length_; }
    const PcmData& pcm() const { return pcm_; }

private:
    std::string name_;
    PcmData pcm_;
    double length_ = 0;
};

}  // namespace engine
