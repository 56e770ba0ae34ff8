#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Which backend plays the game's sounds. Until one is chosen, sounds are simulated. Choose
// before anything plays: voices do not move from one backend to the other.
namespace Audio {

// Sounds on game time only; headless runs and tests.
void UseSimulated();
// Opens the audio device for SDL_mixer. Without one, logs a warning and simulates instead;
// false then.
bool UseMixer();
// Closes the device, if open; sounds are simulated from then on.
void Shutdown();

AudioBackend& Backend();

}  // namespace Audio

// The ear of the game: the overall volume every sound is heard at.
namespace AudioListener {
// 0..1; 1 at start.
float volume();
void SetVolume(float volume);
}  // namespace AudioListener

}  // namespace engine
