/*
 * Forwards a component's sound calls to the current AudioBackend, with its instance id as the
 * voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

AudioSource::~AudioSource() {
    // Backend() sets up a simulated backend when none is left, so this also works after
    // Audio::Shutdown.
    Audio::Backend().Stop(InstanceId());
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on '{}' has no clip to play", name());
        return;
    }
    Audio::Backend().Play(InstanceId(), clip, std::clamp(volume, 0.0f, 1.0f), loop);
}

void AudioSource::Stop() {
    Audio::Backend().Stop(InstanceId());
}

bool AudioSource::isPlaying() const {
    return Audio::Backend().IsPlaying(InstanceId());
}

}  // namespace engine
