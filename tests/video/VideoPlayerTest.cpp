// A VideoPlayer in a ticking world: pictures reach its texture as they come due, its end is
// announced, a broken file is one error, and with decoding off it only records the request.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/RawImage.h"
#include "engine/video/FullscreenMovie.h"
#include "engine/video/Video.h"
#include "engine/video/VideoPlayer.h"
#include "ui/UiFixture.h"
#include "video/VideoTestSupport.h"

namespace {

using namespace video_testing;

class VideoPlayerTest : public ui_testing::UiTest {
protected:
    // The decoding switch is static and outlives a test. Resetting it here works even after a
    // failed assertion, and the test that needs decoding off never sets it itself.
    ~VideoPlayerTest() override { engine::Video::UseDecoding(false); }

    engine::VideoPlayer& MakePlayer(const std::filesystem::path& file) {
        auto& canvas = MakeCanvas();
        // Covers the whole reference screen, so the middle of a screenshot shows the video.
        auto& screen = Box(canvas, "Screen", {0, 0}, {1080, 1920});
        screen.AddComponent<engine::RawImage>();
        auto& player = screen.AddComponent<engine::VideoPlayer>();
        player.url = file.string();
        // Counts the announcements instead of setting a flag, so that a second one for the same
        // end is noticed.
        player.loopPointReached = [this] { ++ends_; };
        return player;
    }
    // Ticks, letting the decoder's worker run between ticks, until `done` or a generous bound.
    void TickUntil(const std::function<bool()>& done, int most = 5000) {
        // Checks `done` before each tick and gives up silently at the bound, so callers must
        // assert the outcome themselves. 5000 ticks with 0.5 ms of sleep each give the worker at
        // least 2.5 s.
        for (int i = 0; i < most && !done(); ++i) {
            engine::TickWorld(world_);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    // Uses the same file name each time, so a second call in one test replaces the first video.
    std::filesystem::path Video(const videogen::VideoSpec& spec = ThreeColours()) {
        const auto file = folder_.path() / "clip.mp4";
        MakeVideo(file, spec);
        return file;
    }

    engine::ScratchFolder folder_;
    int ends_ = 0;
};

TEST_F(VideoPlayerTest, PicturesReachTheTextureInOrderAndTheEndIsAnnouncedOnce) {
    engine::Video::UseDecoding(true);
    auto& player = MakePlayer(Video());
    player.Play();
    std::vector<std::uint32_t> shown;
    std::uint64_t version = 0;
    TickUntil([&] {
        // TickUntil calls this between ticks. A changed version means a new picture, whose first
        // pixel is then sampled; runs of one colour collapse, so twelve pictures leave three
        // entries. The sampling comes before the check of ends_, so a picture that arrives in the
        // same tick as the end still counts.
        if (player.targetTexture && player.targetTexture->version() != version) {
            version = player.targetTexture->version();
            const std::uint32_t colour = NearestColour(player.targetTexture->pixels().data());
            if (shown.empty() || shown.back() != colour) {
                shown.push_back(colour);
            }
        }
        return ends_ > 0;
    });

    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{kRed, kGreen, kBlue}));
    EXPECT_FALSE(player.isPlaying());
    ASSERT_TRUE(player.targetTexture);
    EXPECT_EQ(player.targetTexture->size(), glm::ivec2(32, 24));
    EXPECT_EQ(player.sceneObject().GetComponent<engine::RawImage>()->texture, player.targetTexture);
    // One more tick after the end would bring out a repeated announcement.
    engine::TickWorld(world_);
    EXPECT_EQ(ends_, 1);
}

TEST_F(VideoPlayerTest, ALoopingVideoAnnouncesEveryLoopAndKeepsPlaying) {
    engine::Video::UseDecoding(true);
    auto& player = MakePlayer(Video());
    player.isLooping = true;
    player.Play();
    // The count is looked at after every tick, so stopping at two or more and then finding exactly
    // two shows that no single tick announced several loops.
    TickUntil([&] { return ends_ >= 2; });
    EXPECT_EQ(ends_, 2);
    EXPECT_TRUE(player.isPlaying());
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, AFileThatIsNoVideoLogsOneErrorAndEndsWithoutAPicture) {
    engine::Video::UseDecoding(true);
    const auto file = folder_.path() / "clip.mp4";
    std::ofstream(file) << "<html>not found</html>";
    // Made before Play so that it is already listening when the error is logged.
    engine::LogCapture log;
    auto& player = MakePlayer(file);
    player.Play();
    // A failure is announced through loopPointReached as well, so code that waits for the end of a
    // video is not left waiting.
    TickUntil([&] { return ends_ > 0; });

    EXPECT_TRUE(player.failed());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Video cannot be played", engine::LogLevel::Error));
    EXPECT_FALSE(player.targetTexture);
}

TEST_F(VideoPlayerTest, WithDecodingOffPlayingOnlyRecordsTheRequest) {
    std::vector<nlohmann::json> events;
    // The listener writes into `events` by reference; being declared after it, it is destroyed
    // first.
    engine::TraceListener listener([&](std::string_view kind, const nlohmann::json& detail) {
        if (kind == "video") {
            events.push_back(detail);
        }
    });
    auto& player = MakePlayer(Video());
    EXPECT_FALSE(player.isPrepared());
    player.Prepare();
    EXPECT_TRUE(player.isPrepared());
    player.Play();
    engine::TickWorld(world_);

    // Prepare and Play together record a single request.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["file"], player.url);
    EXPECT_EQ(events[0]["loop"], false);
    EXPECT_EQ(events[0]["decoded"], false);
    // With nothing to decode, the end still comes, and one tick is enough for it.
    EXPECT_EQ(ends_, 1);
    EXPECT_FALSE(player.targetTexture);
}

TEST_F(VideoPlayerTest, TheRawImageDrawsTheVideosPictureOnTheScreen) {
    engine::Video::UseDecoding(true);
    auto& player = MakePlayer(Video());
    player.Play();
    TickUntil([&] { return player.targetTexture != nullptr; });
    ASSERT_TRUE(player.targetTexture);

    // A tenth of the 1080 × 1920 reference screen in each direction, so the proportions stay the
    // same and the middle is at column 54, row 96.
    auto backend = engine::SdlRenderBackend::OffScreen({108, 192});
    ASSERT_TRUE(backend);
    // White is out of reach of all three colours, so NearestColour gives 0 for it and a bare
    // background cannot pass as red.
    backend->Clear({1, 1, 1, 1});
    engine::DrawUi(*backend);
    const auto shot = folder_.path() / "shot.png";
    ASSERT_EQ(backend->SavePng(shot), "");
    // Done while the backend that drew the textures still exists; the fixture's own release runs
    // only after this local is gone.
    engine::ReleaseUiTextures();
    SDL_Surface* picture = IMG_Load(shot.string().c_str());
    ASSERT_TRUE(picture);
    // IMG_Load picks the surface format from the file; the conversion fixes the byte order to R,
    // G, B, A, which NearestColour reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    ASSERT_TRUE(rgba);
    // Rows are stepped by pitch, not by width * 4, because SDL may pad them.
    const auto* middle = static_cast<const std::uint8_t*>(rgba->pixels) + 96 * rgba->pitch + 54 * 4;
    EXPECT_EQ(NearestColour(middle), kRed);
    SDL_FreeSurface(rgba);
}

TEST_F(VideoPlayerTest, AFullscreenMovieEndsWithItsVideoAndLeavesNothingBehind) {
    engine::Video::UseDecoding(true);
    const auto file = Video();
    auto movie = engine::FullscreenMovie::Play(file.string(), {0, 0, 0, 1}, true);
    ASSERT_TRUE(movie);
    // Nothing here assigns `movie`; the handle turns false by itself once the movie is gone.
    TickUntil([&] { return !movie; });
    EXPECT_FALSE(movie);
}

TEST_F(VideoPlayerTest, APressCancelsAFullscreenMovie) {
    engine::Video::UseDecoding(true);
    auto movie = engine::FullscreenMovie::Play(Video().string(), {0, 0, 0, 1}, true);
    engine::TickWorld(world_);
    ASSERT_TRUE(movie);
    engine::Input::queue().PointerDown({500, 500});
    engine::TickWorld(world_);
    // The movie may be gone in the tick that sees the press or only be marked as cancelled by
    // then; the next tick must have removed it. Testing the handle first keeps a vanished movie
    // from being dereferenced.
    EXPECT_TRUE(!movie || movie->cancelled());
    engine::TickWorld(world_);
    EXPECT_FALSE(movie);
}

struct ImageCase {
    std::string name;
    glm::ivec2 size;
    bool taken;
};

void PrintTo(const ImageCase& tested, std::ostream* os) {
    *os << tested.name;
}

class ImageFileTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageFileTest, PngsAreDecodedWithinTheSideLimit) {
    engine::ScratchFolder folder;
    // The content is PNG while the extension is not, so the loader has to recognise images by
    // their bytes.
    const auto file = folder.path() / "still.api";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, GetParam().size.x, GetParam().size.y,
                                                          32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
    SDL_FreeSurface(surface);

    const engine::ImageLoad load = engine::LoadImageFile(file);
    EXPECT_EQ(load.texture != nullptr, GetParam().taken) << load.error;
    if (load.texture) {
        EXPECT_EQ(load.texture->size(), GetParam().size);
        EXPECT_EQ(NearestColour(load.texture->pixels().data()), kBlue);
    } else {
        // A refused image must come with an error that names the file.
        EXPECT_NE(load.error.find("still.api"), std::string::npos);
    }
}

// 4096 and 4097 sit on either side of the limit; a height of 1 keeps even these images tiny.
INSTANTIATE_TEST_SUITE_P(Sizes, ImageFileTest,
                         ::testing::Values(ImageCase{"Small", {3, 2}, true},
                                           ImageCase{"Widest", {4096, 1}, true},
                                           ImageCase{"TooWide", {4097, 1}, false}),
                         [](const auto& tested) { return tested.param.name; });

TEST(ImageFileRefusalTest, NotAnImageIsAnErrorNamingTheFile) {
    const std::string text = "<html>404</html>";
    // The bytes come from memory, so the name passed along is the only way the error can mention
    // the file.
    const engine::ImageLoad load = engine::DecodeImage(
        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, "still.api");
    EXPECT_FALSE(load.texture);
    EXPECT_NE(load.error.find("still.api"), std::string::npos);
}

}  // namespace
