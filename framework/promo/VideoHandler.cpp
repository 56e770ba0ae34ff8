/*
 * Ties one promotion record to a UI image. The constructor finds or adds a video player and an
 * audio source on the image's object, points player and image at the same texture and starts
 * preparing the local file. PlayVideo leaves the waiting to a routine on the promotion manager,
 * which plays once the player is prepared. Close stops both components and lets go of the record,
 * the holder and the end callback.
 */
#include "framework/promo/VideoHandler.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/promo/TamselPromoManager.h"

namespace Tamsel {

namespace {

// Reuses a component that is already there, so a second handler on the same holder takes over the
// same player and audio source instead of adding another pair.
template <class T>
T& FindOrAdd(engine::SceneObject& object) {
    if (T* found = object.GetComponent<T>()) {
        return *found;
    }
    return object.AddComponent<T>();
}

}  // namespace

// end_ takes its copy of mEndCallback here, so assigning mEndCallback later does not change what
// runs at the end of the video.
VideoHandler::VideoHandler(engine::RawImage& videoHolder, PromoData promoData,
                           std::function<void()> endCallback,
                           std::shared_ptr<engine::PixelTexture> renderTexture)
    : mPromoData(std::move(promoData)),
      mVideoHolder(&videoHolder),
      mEndCallback(std::move(endCallback)),
      mRenderTexture(std::move(renderTexture)),
      end_(std::make_shared<std::function<void()>>(mEndCallback)) {
    engine::SceneObject& object = videoHolder.sceneObject();
    auto& player = FindOrAdd<engine::VideoPlayer>(object);
    mVideoPlayer = &player;
    // The player may outlive this handler, so it holds only a weak pointer: once end_ is reset the
    // notification does nothing. The function is locked and copied before the call, so it stays
    // alive even when it closes this handler.
    player.loopPointReached = [end = std::weak_ptr(end_)] {
        if (const auto callback = end.lock(); callback && *callback) {
            const auto copy = *callback;
            copy();
        }
    };
    auto& audio = FindOrAdd<engine::AudioSource>(object);
    mAudioSource = &audio;
    player.SetTargetAudioSource(&audio);

    // A texture given by the caller is used as it is, and the record's size is not read. When the
    // size is refused, mRenderTexture stays empty and both player and holder are set to no
    // texture.
    if (!mRenderTexture) {
        if (const std::optional<glm::ivec2> size = mPromoData->VideoSize()) {
            mRenderTexture = engine::PixelTexture::Make(*size);
        } else {
            engine::Log::Warning(
                "Promotion video size \"{}\" x \"{}\" refused (each side 1 to {}); the video "
                "keeps its own",
                mPromoData->width.substr(0, 16), mPromoData->height.substr(0, 16),
                engine::PixelTexture::kMaxSide);
        }
    }
    player.targetTexture = mRenderTexture;
    videoHolder.texture = mRenderTexture;
    // The file on this device plays, never the address it came from.
    player.url = mPromoData->VideoFileDownloaded;
    // With no local file the player is never prepared, and PlayVideo later returns early on the
    // same empty url.
    if (player.url.empty()) {
        engine::Log::Warning("CrossPromoVideo is not downloaded");
        return;
    }
    player.Prepare();
}

VideoHandler::~VideoHandler() {
    end_.reset();
}

void VideoHandler::SetVolume(float volume) {
    if (mAudioSource) {
        mAudioSource->volume = volume;
    }
}

bool VideoHandler::HasImage() const {
    return mPromoData && !mPromoData->ImageFileDownloaded.empty();
}

// Changes only what the holder shows: the player goes on drawing into mRenderTexture. When no
// image can be had, the holder keeps its current texture.
void VideoHandler::ShowImage(bool cache) {
    if (!mPromoData || !mVideoHolder) {
        return;
    }
    if (auto image = mPromoData->GetImageTexture(cache)) {
        mVideoHolder->texture = std::move(image);
    }
}

void VideoHandler::PlayVideo(bool loop) {
    if (!mVideoPlayer || mVideoPlayer->url.empty()) {
        return;
    }
    TamselPromoManager::instance().PlayWhenPrepared(mVideoPlayer, loop);
}

bool VideoHandler::IsPlaying() const {
    return mVideoPlayer && mVideoPlayer->isPlaying();
}

void VideoHandler::Close(bool freePlayer, bool freeAudio, bool freeRenderTexture) {
    if (mVideoPlayer) {
        mVideoPlayer->Stop();
        // Cleared even when the player is kept, since it stays on the holder's object and may be
        // used again.
        mVideoPlayer->loopPointReached = nullptr;
        if (freePlayer) {
            engine::Destroy(*mVideoPlayer);
        }
    }
    if (mAudioSource) {
        mAudioSource->Stop();
        if (freeAudio) {
            engine::Destroy(*mAudioSource);
        }
    }
    if (freeRenderTexture) {
        // Takes down only the handler's own picture; an image put there by ShowImage stays.
        if (mVideoHolder && mVideoHolder->texture == mRenderTexture) {
            mVideoHolder->texture = nullptr;
        }
        mRenderTexture.reset();
    }
    end_.reset();
    mEndCallback = nullptr;
    // From here on HasImage is false and ShowImage does nothing.
    mPromoData.reset();
    mVideoHolder = nullptr;
}

}  // namespace Tamsel
