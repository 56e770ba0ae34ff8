#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/PixelTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "framework/promo/PromoData.h"

namespace Tamsel {

// Plays one promotion inside a UI image: the downloaded video (never its address) through a
// VideoPlayer on the holder's object, into a picture of the record's width by height (each
// accepted from 1 to 4096; otherwise the video's own size, with a warning), which the holder
// shows. Lives until Close; destroying it without Close leaves the player and picture in place
// but forgets the end callback. Main thread only.
class VideoHandler {
public:
    VideoHandler(engine::RawImage& videoHolder, PromoData promoData,
                 std::function<void()> endCallback,
                 std::shared_ptr<engine::PixelTexture> renderTexture);
    ~VideoHandler();
    VideoHandler(const VideoHandler&) = delete;
    VideoHandler& operator=(const VideoHandler&) = delete;

    engine::Color BackgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::optional<PromoData> mPromoData;
    engine::Ref<engine::RawImage> mVideoHolder;
    engine::Ref<engine::VideoPlayer> mVideoPlayer;
    engine::Ref<engine::AudioSource> mAudioSource;
    std::function<void()> mEndCallback;
    std::shared_ptr<engine::PixelTexture> mRenderTexture;

    void SetVolume(float volume);
    bool HasImage() const;
    // Puts the promotion's image into the holder (decoded now unless cached).
    void ShowImage(bool cache);
    // Plays once the player is prepared, through a routine on the promo manager.
    void PlayVideo(bool loop);
    bool IsPlaying() const;
    void Close(bool freePlayer, bool freeAudio, bool freeRenderTexture);

private:
    // Shared with the player's end notification, which may outlive this handler.
    std::shared_ptr<std::function<void()>> end_;
};

}  // namespace Tamsel
