#include "engine/audio/Audio.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/MixerAudio.h"
#include "engine/audio/SimulatedAudio.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    float listenerVolume = 1;
};

// Never destroyed: sources in templates cached for the run stop their voices at exit, after
// other statics have gone. Audio::Shutdown closes the device.
AudioState& State() {
    static AudioState& state = *new AudioState;
    return state;
}

void Select(std::unique_ptr<AudioBackend> backend) {
    AudioState& state = State();
    // The old device closes before the new one opens.
    state.backend.reset();
    state.backend = std::move(backend);
    state.backend->SetMasterVolume(state.listenerVolume);
}

}  // namespace

void Audio::UseSimulated() {
    Select(std::make_unique<SimulatedAudio>());
}

bool Audio::UseMixer() {
    State().backend.reset();
    std::string error;
    if (auto mixer = MixerAudio::Open(error)) {
        Select(std::move(mixer));
        return true;
    }
    Log::Warning("No audio device ({}); sounds are simulated", error);
    UseSimulated();
    return false;
}

void Audio::Shutdown() {
    State().backend.reset();
}

AudioBackend& Audio::Backend() {
    AudioState& state = State();
    if (!state.backend) {
        UseSimulated();
    }
    return *state.backend;
}

float AudioListener::volume() {
    return State().listenerVolume;
}

void AudioListener::SetVolume(float volume) {
    AudioState& state = State();
    state.listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    Audio::Backend().SetMasterVolume(state.listenerVolume);
}

}  // namespace engine
