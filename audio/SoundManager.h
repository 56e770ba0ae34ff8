#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/Singleton.h"

namespace inkguard {

// Plays the game's music and sound effects by name, gated by the profile's switches
// (m_SoundEnable for music, m_SFXEnable for effects). On creation it loads every clip of its two
// folders and puts three audio sources on its own object: music, the pen's loop and the
// helicopter. A name without a clip warns once for the run and plays nothing.
// Trace channels: "sfx" {name, played} for every effect asked for (played: the switch let it),
// "sfx-played" {name} when an effect starts, "music" {action: "start"|"stop", name}.
class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr const char* k_sounds_folder_music = "Sounds/Musics";
    static constexpr const char* k_sounds_folder_sfx = "Sounds/SFX";

    using ClipPtr = std::shared_ptr<const engine::AudioClip>;

    std::vector<ClipPtr> m_musicArray;
    std::vector<ClipPtr> m_SFXArray;
    std::map<std::string, ClipPtr, std::less<>> m_listMusic;
    std::map<std::string, ClipPtr, std::less<>> m_listSFX;
    engine::Ref<engine::AudioSource> m_musicSource;
    engine::Ref<engine::AudioSource> m_SFXSourcePen;
    engine::Ref<engine::AudioSource> m_SFXSourceHeli;

    // Starts the named music at half volume, unless music is off or some music is playing
    // already (whatever its name).
    void PlayMusic(const std::string& name, bool isloop);
    // Stops the music, whatever the switch; reported when music was playing.
    void StopMusic();

    // A one-shot effect on an object of its own, named after it, in the active scene; the
    // object goes once the clip has played. Effects overlap.
    void PlaySFX(const std::string& name);

    // The pen's loop while a stroke is drawn: asked for every tick, started only when silent.
    void PlaySFXPen();
    void StopSFXPen();
    // The helicopter, once through: asked for every tick, started again once it has ended.
    void PlaySFXHeli();
    void StopSFXHeli();

protected:
    void Awake() override;

private:
    // Plays one of this object's effect sources when effects are on and it is silent.
    void PlayEffectSource(engine::AudioSource* source, const char* clipName);

    // Names already warned about, so each warns once.
    std::set<std::string, std::less<>> m_warnedMusic;
    std::set<std::string, std::less<>> m_warnedSFX;
};

}  // namespace inkguard
