// Playing a promotion inside a UI image: the local file plays into a picture of the record's
// size, the image shows, the end is announced, and closing frees what it is asked to.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <thread>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/RawImage.h"
#include "engine/video/Video.h"
#include "framework/promo/TamselPromoManager.h"
#include "framework/promo/VideoHandler.h"
#include "support/GameProbe.h"
#include "video/VideoTestSupport.h"

namespace {

using Tamsel::TamselPromoManager;
using namespace video_testing;

class VideoHandlerTest : public testing_support::GameTest {
protected:
    // Each test starts from a running game with a RawImage under a canvas, one local video, one
    // local image and a record that names both. The record goes into the shared manager, from
    // which PlayVideo takes it, so the tests that need a different record alter Data before they
    // call PlayVideo.
    void SetUp() override {
        Start().Tick(1);
        auto& canvas = engine::SceneObject::Create("PromoCanvas");
        canvas.AddComponent<engine::Canvas>();
        auto& holder = engine::SceneObject::Create("Holder", &canvas);
        holder.AddComponent<engine::LayoutRect>();
        holder_ = &holder.AddComponent<engine::RawImage>();

        const auto video = data_.path() / "1.mp4";
        MakeVideo(video, ThreeColours());
        const auto image = data_.path() / "2.api";
        // The sides of 4 differ from the record's 40 x 30 and the video's own 32 x 24, so the size
        // of the holder's texture tells which picture is on show.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
        // The file holds PNG data under the extension ".api", so loading it cannot depend on a
        // ".png" name.
        IMG_SavePNG(surface, image.string().c_str());
        SDL_FreeSurface(surface);

        Tamsel::PromoData data;
        data.videoUrl = "http://127.0.0.1/v/clip.mp4";
        data.imageUrl = "http://127.0.0.1/i/still.png";
        // The record carries its sizes as text, and the handler has to turn them into numbers.
        data.width = "40";
        data.height = "30";
        data.VideoFileDownloaded = video.string();
        data.ImageFileDownloaded = image.string();
        TamselPromoManager::instance().Data = data;
    }
    // The decoding switch is static and would otherwise stay on for the tests that follow.
    void TearDown() override { engine::Video::UseDecoding(false); }

    // The condition is looked at before each tick, so nothing is ticked if it already holds. After
    // `most` ticks the loop gives up without saying so, and the caller must check the outcome
    // itself. The sleep lets real time pass between ticks: 5000 rounds take at least 2.5 seconds.
    void TickUntil(const std::function<bool()>& done, int most = 5000) {
        for (int i = 0; i < most && !done(); ++i) {
            probe().Tick();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    engine::RawImage* holder_ = nullptr;
};

TEST_F(VideoHandlerTest, TheLocalVideoPlaysIntoAPictureOfTheRecordsSizeAndItsEndIsAnnounced) {
    engine::Video::UseDecoding(true);
    int ends = 0;
    auto handler = TamselPromoManager::instance().PlayVideo(*holder_, [&] { ++ends; });
    ASSERT_TRUE(handler->mRenderTexture);
    EXPECT_EQ(handler->mRenderTexture->size(), glm::ivec2(40, 30));
    EXPECT_EQ(holder_->texture, handler->mRenderTexture);
    handler->PlayVideo(false);
    // The version is noted after the start but before the first tick, so a higher number later
    // proves that the picture was written to while the game ticked.
    const std::uint64_t blank = handler->mRenderTexture->version();
    TickUntil([&] { return ends > 0; });

    // Exactly one call is expected: an end announced twice would fail here as well as one never
    // announced.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(handler->IsPlaying());
    EXPECT_GT(handler->mRenderTexture->version(), blank);
    // The texture still holds its pixels after the end, and the first of them must be nearest to
    // blue.
    EXPECT_EQ(NearestColour(handler->mRenderTexture->pixels().data()), kBlue);
    const auto videos = Events("video");
    // The assert keeps the indexing below within the list, and it also shows that one playback
    // makes one event.
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0]["file"], (data_.path() / "1.mp4").string());
    EXPECT_EQ(videos[0]["decoded"], true);
}

TEST_F(VideoHandlerTest, TheImageShowsInTheHolderAndIsCachedWhenAsked) {
    auto handler = TamselPromoManager::instance().PlayVideo(*holder_, nullptr);
    EXPECT_TRUE(handler->HasImage());
    handler->ShowImage(true);
    ASSERT_TRUE(holder_->texture);
    EXPECT_EQ(holder_->texture->size(), glm::ivec2(4, 4));
    // The holder and the record share the same texture object, not two equal copies.
    // ShowImage(true) is what asks for the caching.
    EXPECT_EQ(holder_->texture, handler->mPromoData->mCacheTexture);
}

TEST_F(VideoHandlerTest, ASizeOutsideOneTo4096IsRefusedAndTheVideoKeepsItsOwn) {
    engine::Video::UseDecoding(true);
    // 100000 is a readable number but lies above 4096, so no render texture is made and a warning
    // event is left. The video still plays.
    TamselPromoManager::instance().Data->width = "100000";
    auto handler = TamselPromoManager::instance().PlayVideo(*holder_, nullptr);
    EXPECT_FALSE(handler->mRenderTexture);
    EXPECT_FALSE(Events("warning").empty());
    handler->PlayVideo(false);
    // Without a render texture the holder gets its picture only once the video delivers one, so
    // the test waits for the pointer and not for a number of ticks.
    TickUntil([&] { return holder_->texture != nullptr; });
    ASSERT_TRUE(holder_->texture);
    EXPECT_EQ(holder_->texture->size(), glm::ivec2(32, 24));
}

TEST_F(VideoHandlerTest, CloseStopsAndFreesWhatItIsAskedToAndForgetsTheCallback) {
    int ends = 0;
    auto handler = TamselPromoManager::instance().PlayVideo(*holder_, [&] { ++ends; });
    handler->PlayVideo(true);
    probe().Tick(2);
    // Closing proves something only if the video was running before.
    ASSERT_TRUE(handler->IsPlaying());
    handler->Close(true, false, true);
    // The ticks after Close give removed components time to go and a late end time to be
    // announced, so the checks below see the settled state. With these flags the player and the
    // picture go while the AudioSource stays.
    probe().Tick(2);

    EXPECT_EQ(holder_->sceneObject().GetComponent<engine::VideoPlayer>(), nullptr);
    EXPECT_NE(holder_->sceneObject().GetComponent<engine::AudioSource>(), nullptr);
    EXPECT_FALSE(holder_->texture);
    EXPECT_FALSE(handler->mPromoData);
    EXPECT_EQ(ends, 0);
}

TEST_F(VideoHandlerTest, ARecordWithoutADownloadedVideoPlaysNothing) {
    // Only the local path is cleared; videoUrl is still set. This shows that the handler does not
    // fall back on the address when there is no file.
    TamselPromoManager::instance().Data->VideoFileDownloaded.clear();
    auto handler = TamselPromoManager::instance().PlayVideo(*holder_, nullptr);
    handler->PlayVideo(false);
    probe().Tick(3);
    EXPECT_TRUE(Events("video").empty());
    EXPECT_FALSE(handler->IsPlaying());
}

}  // namespace
