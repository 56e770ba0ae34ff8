#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Audio clips from the assets folder, loaded on first use and kept for the run. Moving to
// another assets folder (Resources::Reset) starts afresh.
namespace Resources {

// Every .wav file under <assets>/<folder>, its subfolders included, sorted by clip name. A file
// that cannot be decoded is left out with an error naming it; a missing folder has no clips.
std::vector<std::shared_ptr<const AudioClip>> LoadAllClips(std::string_view folder);

// The clip at resource path `path` ("Sounds/SFX/pen" is <assets>/Sounds/SFX/pen.wav); null,
// with an error naming the file, when it is missing or broken.
std::shared_ptr<const AudioClip> LoadClip(std::string_view path);

}  // namespace Resources

}  // namespace engine
