#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipField.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip at a time on its scene object, through the chosen backend (Audio.h). Its sound
// ends with it: destroying the source, or its object, stops what it plays.
class AudioSource final : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    // 0..1; taken when playing starts.
    float volume = 1;
    // Taken when playing starts.
    bool loop = false;

    // Plays the clip from its beginning, also when it is already playing. Without a clip, warns
    // and plays nothing.
    void Play();
    void Stop();
    bool isPlaying() const;
};

}  // namespace engine
