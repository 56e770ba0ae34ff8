#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/PixelTexture.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

// Plays a local video file into a PixelTexture (show it with a RawImage). Decoding happens on
// the VideoDecoder's worker; Update, once per tick, only takes the picture that is due on the
// unscaled clock, so playing never holds up a frame. When decoding is off (Video.h) Play only
// records {"file", "loop"} on the trace channel "video" and counts as played to its end.
// A file that cannot be decoded logs one error and stops; it never ends the game. The sound
// track is not played; the audio source only keeps its volume. Main thread only.
class VideoPlayer : public Behaviour {
public:
    // The local file to play. Only a path on this machine: the player never fetches anything.
    std::string url;
    bool isLooping = false;
    // Where the pictures go. Without one, a picture of the video's own size is made with the
    // first frame, and a RawImage on the same object is given it.
    std::shared_ptr<PixelTexture> targetTexture;
    // Runs when the video reaches its end: each time it starts over when looping, once when not.
    std::function<void()> loopPointReached;

    // Where the sound would go (track 0).
    void SetTargetAudioSource(AudioSource* source) { audioSource_ = source; }
    AudioSource* targetAudioSource() const { return audioSource_.Get(); }

    // Starts decoding `url` ahead of Play; again after Stop or a change of `url`.
    void Prepare();
    // The first picture is ready (at once when decoding is off).
    bool isPrepared() const;
    // Prepares if needed, then shows pictures from the start as they come due.
    void Play();
    // Stops and forgets the decoder; the last picture stays in the texture.
    void Stop();
    bool isPlaying() const { return playing_; }
    // The decoder failed (logged once).
    bool failed() const { return failed_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Finish();

    Ref<AudioSource> audioSource_;
    std::unique_ptr<VideoDecoder> decoder_;
    std::string preparedUrl_;
    bool playing_ = false;
    bool clockStarted_ = false;
    bool failed_ = false;
    bool recordedEnd_ = false;
    double startedAt_ = 0;
};

}  // namespace engine
