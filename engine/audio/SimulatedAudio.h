#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing, but keeps every voice's state on game time (Time::time()), so headless runs
// and tests see sounds start, last their clip's length and end as on a device.
class SimulatedAudio final : public AudioBackend {
public:
    void Play(Voice voice, const std::shared_ptr<const AudioClip>& clip, float volume,
              bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetMasterVolume(float) override {}

private:
    struct Playing {
        double start;
        double length;
        bool loop;
    };
    std::unordered_map<Voice, Playing> voices_;
};

}  // namespace engine
