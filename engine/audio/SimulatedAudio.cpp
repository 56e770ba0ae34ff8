#include "engine/audio/SimulatedAudio.h"

#include "engine/core/World.h"

namespace engine {

namespace {

// The same tolerance as delayed destruction, so an effect object and its sound end together.
constexpr double kTimeEpsilon = 1e-9;

double Now() {
    return World::HasCurrent() ? Time::time() : 0;
}

}  // namespace

void SimulatedAudio::Play(Voice voice, const std::shared_ptr<const AudioClip>& clip, float,
                          bool loop) {
    if (!clip) {
        Stop(voice);
        return;
    }
    voices_[voice] = Playing{Now(), clip->length(), loop};
}

void SimulatedAudio::Stop(Voice voice) {
    voices_.erase(voice);
}

bool SimulatedAudio::IsPlaying(Voice voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return false;
    }
    const Playing& playing = it->second;
    if (playing.loop) {
        // As on a device: an empty clip has nothing to repeat.
        return playing.length > 0;
    }
    return Now() + kTimeEpsilon < playing.start + playing.length;
}

}  // namespace engine
