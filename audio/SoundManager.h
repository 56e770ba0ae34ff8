#pragma once

#include <string>

#include "game/Singleton.h"

namespace inkguard {

// Plays the game's music and sound effects by name, gated by the profile's switches.
// Every request is reported on the trace channel "sfx" (name, and whether the effect switch
// let it play), so runs without an audio device can be checked.
class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr const char* k_sounds_folder_music = "Sounds/Musics";
    static constexpr const char* k_sounds_folder_sfx = "Sounds/SFX";

    // A one-shot effect, when effects are switched on.
    void PlaySFX(const std::string& name);
};

}  // namespace inkguard
