#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One decoded picture of a video, RGBA (PixelTexture's layout).
struct VideoFrame {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size{0};
    // When it is due, in seconds from the start of playing; it keeps growing across loops.
    double seconds = 0;
    // The first picture of a pass after the first: the video has looped.
    bool loopStart = false;
};

// Decodes the video stream of a local file with FFmpeg on a worker thread of its own, a few
// pictures ahead, scaled to RGBA of one size. Sound is not decoded. The worker opens the file
// too, so no call here waits for the disk or the codec. A file that cannot be opened or decoded
// (not a video, no video stream, a side outside 1..PixelTexture::kMaxSide, no picture at all)
// ends in Failed with the reason in error(); the worker never logs, the caller does. Any thread
// may call, though the engine calls from the main thread; the destructor stops and joins the
// worker.
class VideoDecoder {
public:
    enum class State { Opening, Decoding, Finished, Failed };

    // Pictures decoded ahead of the one on screen.
    static constexpr std::size_t kFramesAhead = 3;

    // `outputSize` of zero keeps the video's own size. With `loop` the worker starts over at
    // the end, without a gap in the timestamps.
    VideoDecoder(std::filesystem::path path, glm::ivec2 outputSize, bool loop);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    State state() const { return state_.load(); }
    // Why it failed; empty otherwise.
    std::string error() const;
    void SetLooping(bool loop) { loop_ = loop; }

    // A picture is waiting: the first one once the video is prepared.
    bool HasFrame() const;
    // The latest picture due at `seconds`, the older due ones dropped; nothing when none is due.
    std::optional<VideoFrame> TakeFrameDue(double seconds);
    // The stream has ended (not looping) and every picture has been taken.
    bool Ended() const;

private:
    void Run();
    // Hands a picture over, waiting while kFramesAhead are queued; false once stopping.
    bool Push(VideoFrame frame);
    void Fail(std::string reason);

    std::filesystem::path path_;
    glm::ivec2 outputSize_;
    std::atomic<bool> loop_;
    std::atomic<bool> stop_{false};
    std::atomic<State> state_{State::Opening};

    mutable std::mutex mutex_;
    std::condition_variable taken_;
    std::deque<VideoFrame> frames_;
    std::string error_;

    std::thread worker_;
};

}  // namespace engine
