#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Plays through SDL_mixer on the default audio device. Each clip is converted once to the
// device's format; each playing voice takes a mixer channel, and the channels grow when
// effects overlap more than they hold.
class MixerAudio final : public AudioBackend {
public:
    // Opens the default device; null, with `error` saying why, when there is none.
    static std::unique_ptr<MixerAudio> Open(std::string& error);
    // Halts every channel and closes the device.
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void Play(Voice voice, const std::shared_ptr<const AudioClip>& clip, float volume,
              bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetMasterVolume(float volume) override;

private:
    struct DeviceFormat {
        int frequency;
        std::uint16_t format;
        int channels;
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    // A clip in the device's format. Holds the clip so its address is not reused meanwhile.
    struct Converted {
        std::shared_ptr<const AudioClip> clip;
        std::vector<std::uint8_t> samples;
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    };

    explicit MixerAudio(DeviceFormat device);
    // Null for a clip that cannot be converted (logged once) or has no samples.
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    // A channel with nothing playing, adding channels when every one is busy.
    int FreeChannel();
    // The voice's channel while that channel still belongs to it, else -1.
    int ChannelOf(Voice voice) const;

    DeviceFormat device_;
    std::unordered_map<const AudioClip*, Converted> converted_;
    std::unordered_map<Voice, int> channelOfVoice_;
    // The voice each channel was last given to.
    std::vector<Voice> voiceOfChannel_;
};

}  // namespace engine
