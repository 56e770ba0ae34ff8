#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// What plays sounds: the mixer on an audio device, or a simulation on game time. Each voice is
// one audio source (its instance id) and plays one clip at a time. Main thread only.
class AudioBackend {
public:
    using Voice = std::uint64_t;

    virtual ~AudioBackend() = default;

    // Starts `clip` from its beginning on `voice`, replacing what the voice played.
    // `volume` is 0..1.
    virtual void Play(Voice voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                      bool loop) = 0;
    // Silences the voice and forgets it; a voice never played is ignored.
    virtual void Stop(Voice voice) = 0;
    // Until a non-looping clip has played to its end, a looping one until stopped.
    virtual bool IsPlaying(Voice voice) const = 0;
    // The overall volume, 0..1, over every voice.
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine
