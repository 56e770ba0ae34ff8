/*
 * Plays a video by polling a VideoDecoder once per Update and copying the due picture into a
 * texture. Prepare creates the decoder, Play arms the clock, and Update starts that clock only
 * once a picture is ready. The end and a failure both go through Finish, which runs the loop
 * callback.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/ui/RawImage.h"
#include "engine/video/Video.h"

namespace engine {

void VideoPlayer::Prepare() {
    failed_ = false;
    if (!Video::Decoding()) {
        preparedUrl_ = url;
        return;
    }
    // A live decoder for the same url is kept. After a failure or Stop decoder_ is null, so the
    // same url is opened anew.
    if (decoder_ && preparedUrl_ == url) {
        return;
    }
    decoder_.reset();
    preparedUrl_ = url;
    const glm::ivec2 size = targetTexture ? targetTexture->size() : glm::ivec2(0);
    decoder_ = std::make_unique<VideoDecoder>(url, size, isLooping);
}

bool VideoPlayer::isPrepared() const {
    if (!Video::Decoding()) {
        return !preparedUrl_.empty() && preparedUrl_ == url;
    }
    return decoder_ && (decoder_->HasFrame() || decoder_->Ended());
}

void VideoPlayer::Play() {
    Prepare();
    playing_ = true;
    clockStarted_ = false;
    recordedEnd_ = false;
    Trace::Emit("video", {{"file", url}, {"loop", isLooping}, {"decoded", Video::Decoding()}});
}

void VideoPlayer::Stop() {
    playing_ = false;
    decoder_.reset();
    preparedUrl_.clear();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::Finish() {
    playing_ = false;
    if (loopPointReached) {
        // The callback may stop or destroy this player; it is the last thing done here.
        const auto callback = loopPointReached;
        callback();
    }
}

void VideoPlayer::Update() {
    if (!playing_) {
        return;
    }
    if (!Video::Decoding()) {
        // Without decoding, a video that does not loop ends at the first Update after Play; a
        // looping one stays playing.
        if (!isLooping && !recordedEnd_) {
            recordedEnd_ = true;
            Finish();
        }
        return;
    }
    if (!decoder_) {
        playing_ = false;
        return;
    }
    decoder_->SetLooping(isLooping);
    if (decoder_->state() == VideoDecoder::State::Failed) {
        Log::Error("Video cannot be played: {}", decoder_->error());
        failed_ = true;
        decoder_.reset();
        Finish();
        return;
    }
    // Time spent opening the file does not count: started at 12.0, an Update at 12.5 asks for the
    // picture due at 0.5.
    if (!clockStarted_) {
        if (!isPrepared()) {
            return;
        }
        clockStarted_ = true;
        startedAt_ = Time::unscaledTime();
    }
    if (std::optional<VideoFrame> frame =
            decoder_->TakeFrameDue(Time::unscaledTime() - startedAt_)) {
        if (!targetTexture || targetTexture->size() != frame->size) {
            targetTexture = PixelTexture::Make(frame->size);
            if (auto* image = sceneObject().GetComponent<RawImage>()) {
                image->texture = targetTexture;
            }
        }
        if (targetTexture) {
            targetTexture->Replace(std::move(frame->rgba));
        }
        if (frame->loopStart && loopPointReached) {
            // The callback may stop or destroy this player, so it runs from a copy and no member
            // is touched after it.
            const auto callback = loopPointReached;
            callback();
            return;
        }
    }
    if (decoder_->Ended()) {
        // Cleared before Finish, so a callback that calls Play gets a fresh decoder.
        decoder_.reset();
        preparedUrl_.clear();
        Finish();
    }
}

}  // namespace engine
