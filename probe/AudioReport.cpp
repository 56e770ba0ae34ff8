/*
 * Switches audio to its headless state and reads back, as JSON, what the scene's sound manager is
 * playing. The vibration count comes from engine::Haptics, so it is reported even without a sound
 * manager.
 */
#include "probe/AudioReport.h"

#include "audio/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"

namespace inkguard {

namespace {

using nlohmann::json;

bool IsPlaying(const engine::Ref<engine::AudioSource>& source) {
    return source && source->isPlaying();
}

}  // namespace

void UseHeadlessAudio() {
    engine::Audio::UseSimulated();
    engine::Haptics::ResetRequestCount();
}

nlohmann::json AudioReport() {
    nlohmann::json music = {{"playing", false}, {"name", nullptr}};
    bool pen = false;
    bool heli = false;
    if (const auto* sound = engine::FindObjectOfType<SoundManager>()) {
        if (IsPlaying(sound->m_musicSource)) {
            const auto& clip = sound->m_musicSource->clip;
            // Should a playing source have no clip, the name is null while "playing" stays true.
            music = {{"playing", true}, {"name", clip ? json(clip->name()) : json(nullptr)}};
        }
        pen = IsPlaying(sound->m_SFXSourcePen);
        heli = IsPlaying(sound->m_SFXSourceHeli);
    }
    return {{"music", music},
            {"pen", pen},
            {"heli", heli},
            {"vibrations", engine::Haptics::RequestCount()}};
}

}  // namespace inkguard
