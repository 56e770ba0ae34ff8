// The decoder's worker against videos made by the test: pictures, order, size, loops, and
// files that are no video.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/ScratchFolder.h"
#include "engine/video/VideoDecoder.h"
#include "video/VideoTestSupport.h"

namespace {

using engine::VideoDecoder;
using engine::VideoFrame;
using namespace video_testing;

// Matches the 12 pictures per second of ThreeColours(); with a spec of another rate, the times
// asked for in TakeEach and the times the tests expect would no longer fit the video.
constexpr double kFrameStep = 1.0 / 12;

// Takes each picture in turn by asking for the time half a frame past the next one, until the
// stream ends or fails (or `most` pictures).
std::vector<VideoFrame> TakeEach(VideoDecoder& decoder, int most = 100) {
    std::vector<VideoFrame> taken;
    for (int k = 0; k < most; ++k) {
        // The worker decodes on its own thread, so a picture may not be there yet. Without the
        // checks for an end and a failure, the wait after the last picture would last the full 20
        // s of Eventually.
        const bool more = Eventually([&] {
            return decoder.HasFrame() || decoder.Ended() ||
                   decoder.state() == VideoDecoder::State::Failed;
        });
        // The wait also succeeds on an end or a failure, so the picture is checked for again. The
        // caller gets what was taken so far and has to look at the decoder to tell an end from a
        // failure.
        if (!more || !decoder.HasFrame()) {
            break;
        }
        // Picture k is due at k / 12 s, so half a step later it is due and the next one is not: k
        // = 3 asks for about 0.292 s, between 0.25 and 0.333.
        if (auto frame = decoder.TakeFrameDue((k + 0.5) * kFrameStep)) {
            taken.push_back(std::move(*frame));
        }
    }
    return taken;
}

class VideoDecoderTest : public ::testing::Test {
protected:
    // The assertion inside MakeVideo leaves only MakeVideo, so a failed write is recorded but the
    // path is still returned and the test goes on.
    std::filesystem::path Made(const videogen::VideoSpec& spec) {
        const auto file = folder_.path() / "clip.mp4";
        MakeVideo(file, spec);
        return file;
    }
    // As a fixture member it outlives the decoder, which is a local of the test body.
    engine::ScratchFolder folder_;
};

TEST_F(VideoDecoderTest, EveryPictureComesOnceInOrderWithItsColourAndTime) {
    // A size of zero asks for no scaling, so the pictures keep the video's own 32 × 24.
    VideoDecoder decoder(Made(ThreeColours()), glm::ivec2(0), false);
    const std::vector<VideoFrame> frames = TakeEach(decoder);

    ASSERT_EQ(frames.size(), 12u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].size, glm::ivec2(32, 24));
        EXPECT_NEAR(frames[i].seconds, static_cast<double>(i) * kFrameStep, 1e-3) << i;
        const std::uint32_t expected = i < 4 ? kRed : i < 8 ? kGreen : kBlue;
        // The centre pixel: row 12, column 16 of a 32-wide RGBA picture starts at byte (12 * 32 +
        // 16) * 4 = 1600.
        EXPECT_EQ(NearestColour(&frames[i].rgba[(12 * 32 + 16) * 4]), expected) << i;
        EXPECT_FALSE(frames[i].loopStart);
    }
    EXPECT_TRUE(decoder.Ended());
    EXPECT_EQ(decoder.state(), VideoDecoder::State::Finished);
}

TEST_F(VideoDecoderTest, PicturesAreScaledToTheSizeAskedFor) {
    VideoDecoder decoder(Made(ThreeColours()), glm::ivec2(50, 10), false);
    const std::vector<VideoFrame> frames = TakeEach(decoder, 1);

    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].size, glm::ivec2(50, 10));
    // 2000 bytes leave no room for padding at the end of a row, which the pixel index below relies
    // on.
    EXPECT_EQ(frames[0].rgba.size(), 50u * 10u * 4u);
    EXPECT_EQ(NearestColour(&frames[0].rgba[(5 * 50 + 25) * 4]), kRed);
}

TEST_F(VideoDecoderTest, ALoopingVideoStartsOverWithTimeGoingOnAndTheLoopMarked) {
    VideoDecoder decoder(Made(ThreeColours()), glm::ivec2(0), true);
    // A looping video never ends by itself, so the count is capped: two whole rounds of 12 and
    // half of a third.
    const std::vector<VideoFrame> frames = TakeEach(decoder, 30);

    ASSERT_EQ(frames.size(), 30u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Only a restart is marked, not the very first picture. Time does not restart with it:
        // picture 12 comes at 1.0 s, not at 0.
        EXPECT_EQ(frames[i].loopStart, i == 12 || i == 24) << i;
        EXPECT_NEAR(frames[i].seconds, static_cast<double>(i) * kFrameStep, 1e-3) << i;
    }
    EXPECT_EQ(NearestColour(&frames[12].rgba[0]), kRed);
    EXPECT_FALSE(decoder.Ended());
}

TEST_F(VideoDecoderTest, TakingLateDropsThePicturesThatWereDueBefore) {
    VideoDecoder decoder(Made(ThreeColours()), glm::ivec2(0), false);
    ASSERT_TRUE(Eventually([&] { return decoder.HasFrame(); }));
    // Up to kFramesAhead pictures wait; the latest one due is what a late frame shows.
    ASSERT_TRUE(Eventually([&] { return decoder.TakeFrameDue(0).has_value(); }));
    std::optional<VideoFrame> late;
    // Every picture is due at 100 s, but the worker may have only early ones ready, so this asks
    // again until one from beyond about 0.417 s turns up. Each call overwrites `late`, possibly
    // with nothing, hence the has_value check before it is read.
    ASSERT_TRUE(Eventually([&] {
        late = decoder.TakeFrameDue(100);
        return late.has_value() && late->seconds > 5 * kFrameStep;
    }));
    EXPECT_GT(late->seconds, kFrameStep * 1.5);
}

struct BadFile {
    std::string name;
    std::string contents;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadFile's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const BadFile& file, std::ostream* os) {
    *os << file.name;
}

class VideoDecoderBadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(VideoDecoderBadFileTest, FailsWithAReasonAndWithoutAPicture) {
    engine::ScratchFolder folder;
    const auto file = folder.path() / "clip.mp4";
    // "Missing" and "Empty" have the same contents; they differ only in that no file is written
    // for the first.
    if (GetParam().name != "Missing") {
        // The temporary stream closes at the end of the statement, so the contents are on disk
        // before the decoder opens the file.
        std::ofstream(file, std::ios::binary) << GetParam().contents;
    }
    VideoDecoder decoder(file, glm::ivec2(0), true);
    ASSERT_TRUE(Eventually([&] { return decoder.state() == VideoDecoder::State::Failed; }));
    EXPECT_NE(decoder.error().find("clip.mp4"), std::string::npos) << decoder.error();
    EXPECT_FALSE(decoder.HasFrame());
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Files, VideoDecoderBadFileTest,
                         ::testing::Values(BadFile{"Missing", ""}, BadFile{"Empty", ""},
                                           BadFile{"Text", "this is no video at all\n"},
                                           BadFile{"JsonPretendingToBeMp4",
                                                   R"({"videoUrl": "x"})"}),
                         [](const auto& tested) { return tested.param.name; });

TEST(VideoDecoderCutTest, AVideoCutShortShowsWhatItHoldsOrFailsButNeverHangs) {
    engine::ScratchFolder folder;
    const auto whole = folder.path() / "whole.mp4";
    MakeVideo(whole, ThreeColours());
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (const double share : {0.1, 0.5, 0.9}) {
        const auto cut = folder.path() / ("cut" + std::to_string(share) + ".mp4");
        std::ofstream(cut, std::ios::binary)
            << bytes.substr(0, static_cast<std::size_t>(bytes.size() * share));
        VideoDecoder decoder(cut, glm::ivec2(0), false);
        const std::vector<VideoFrame> frames = TakeEach(decoder);
        EXPECT_LE(frames.size(), 12u) << share;
        // TakeEach also returns when a wait runs out after 20 s, so this is the check that tells a
        // hang from a proper end.
        EXPECT_TRUE(decoder.Ended() || decoder.state() == VideoDecoder::State::Failed) << share;
    }
}

TEST(VideoDecoderStopTest, DestroyingItWhileItDecodesAheadJoinsItsWorker) {
    engine::ScratchFolder folder;
    const auto file = folder.path() / "clip.mp4";
    MakeVideo(file, ThreeColours());
    for (int i = 0; i < 5; ++i) {
        VideoDecoder decoder(file, glm::ivec2(0), true);
        // Rounds 0, 2 and 4 destroy the decoder right after it is made, perhaps before its first
        // picture; rounds 1 and 3 wait for one first. Looping keeps the worker supplied with more
        // to decode.
        if (i % 2) {
            Eventually([&] { return decoder.HasFrame(); });
        }
    }
}

}  // namespace
