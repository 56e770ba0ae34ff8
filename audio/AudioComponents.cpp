/*
 * Registers the sound manager with the component registry, so its clip lists, sources and playing
 * methods can be reached by string name. The name-to-clip maps are not described.
 */
#include "audio/AudioComponents.h"

#include "audio/SoundManager.h"

namespace inkguard {

void RegisterAudioComponents(engine::ComponentRegistry& registry) {
    // Awake assigns all five fields, replacing whatever they held, except on a duplicate, where it
    // returns first.
    registry.Describe<SoundManager>("SoundManager")
        .Base<engine::Behaviour>()
        .Field("m_musicArray", &SoundManager::m_musicArray)
        .Field("m_SFXArray", &SoundManager::m_SFXArray)
        .Field("m_musicSource", &SoundManager::m_musicSource)
        .Field("m_SFXSourcePen", &SoundManager::m_SFXSourcePen)
        .Field("m_SFXSourceHeli", &SoundManager::m_SFXSourceHeli)
        .Method("PlayMusic", &SoundManager::PlayMusic)
        .Method("StopMusic", &SoundManager::StopMusic)
        .Method("PlaySFX", &SoundManager::PlaySFX)
        .Method("PlaySFXPen", &SoundManager::PlaySFXPen)
        .Method("StopSFXPen", &SoundManager::StopSFXPen)
        .Method("PlaySFXHeli", &SoundManager::PlaySFXHeli)
        .Method("StopSFXHeli", &SoundManager::StopSFXHeli);
}

}  // namespace inkguard
