/*
 * Decodes a video file on a worker thread into a short queue of RGBA frames, each stamped with the
 * second at which it is due. Run() opens the file, then reads packets, converts each picture and
 * hands it to Push(), which waits while the queue is full. The owner takes frames with
 * TakeFrameDue(), and that wakes the worker. The mutex guards the queue and the error text, while
 * stop_ ends both a waiting Push() and a blocked read. Times keep rising across loops, so the
 * owner's clock need not be reset.
 */
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/render/PixelTexture.h"

namespace engine {

namespace {

// FFmpeg spells these with C casts.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
constexpr int kEndOfFile = AVERROR_EOF;
constexpr int kTryAgain = AVERROR(EAGAIN);
constexpr std::int64_t kNoTimestamp = AV_NOPTS_VALUE;
#pragma GCC diagnostic pop

// A timestamp that jumps further than this is taken as a fault of the file, not a pause.
constexpr double kLongestGap = 1.0;

// FFmpeg's closing functions take the address of a pointer so they can null it; here that is the
// deleter's own copy of the pointer.
struct FormatCloser {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct ScalerFreer {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Lets a stop end a read that waits.
int Interrupted(void* stop) {
    // FFmpeg calls this during blocking input and gives up the operation when it returns nonzero.
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

bool SideFits(int side) {
    return side >= 1 && side <= PixelTexture::kMaxSide;
}

}  // namespace

VideoDecoder::VideoDecoder(std::filesystem::path path, glm::ivec2 outputSize, bool loop)
    : path_(std::move(path)), outputSize_(outputSize), loop_(loop) {
    // FFmpeg's own messages would go to the console from the worker; error() says what failed.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    // The thread uses the members at once, so it starts as the last step of construction.
    worker_ = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
    // Taking and releasing the mutex after setting stop_ closes a gap: the worker could have
    // checked stop_ under the lock but not yet begun to wait, and would then miss the notification
    // and never be joined.
    stop_ = true;
    { const std::lock_guard lock(mutex_); }
    taken_.notify_all();
    worker_.join();
}

std::string VideoDecoder::error() const {
    const std::lock_guard lock(mutex_);
    return error_;
}

bool VideoDecoder::HasFrame() const {
    const std::lock_guard lock(mutex_);
    return !frames_.empty();
}

// Returns the newest frame that is due and drops older ones, so a slow caller skips pictures
// instead of falling behind. With frames at 0.00, 0.04 and 0.08, asking for 0.05 returns the one
// at 0.04. If a dropped frame began a new loop, its mark passes to the returned one, so the caller
// still learns of the loop.
std::optional<VideoFrame> VideoDecoder::TakeFrameDue(double seconds) {
    std::optional<VideoFrame> due;
    {
        const std::lock_guard lock(mutex_);
        bool looped = false;
        while (!frames_.empty() && frames_.front().seconds <= seconds) {
            looped = looped || frames_.front().loopStart;
            due = std::move(frames_.front());
            frames_.pop_front();
        }
        if (due) {
            due->loopStart = looped;
        }
    }
    if (due) {
        // Notifying after the lock is released lets the worker take the mutex at once.
        taken_.notify_all();
    }
    return due;
}

// Frames still queued after decoding finished must be shown first. A failed video never counts as
// ended; error() tells of that case.
bool VideoDecoder::Ended() const {
    const std::lock_guard lock(mutex_);
    return state_ == State::Finished && frames_.empty();
}

bool VideoDecoder::Push(VideoFrame frame) {
    std::unique_lock lock(mutex_);
    // Holds the worker back so that only kFramesAhead full pictures are in memory, however long
    // the video is.
    taken_.wait(lock, [&] { return stop_ || frames_.size() < kFramesAhead; });
    if (stop_) {
        return false;
    }
    frames_.push_back(std::move(frame));
    return true;
}

void VideoDecoder::Fail(std::string reason) {
    const std::lock_guard lock(mutex_);
    error_ = path_.string() + ": " + std::move(reason);
    state_ = State::Failed;
}

void VideoDecoder::Run() {
    AVFormatContext* opened = avformat_alloc_context();
    if (!opened) {
        Fail("out of memory");
        return;
    }
    // Must be in place before opening, since opening can block too.
    opened->interrupt_callback = {&Interrupted, &stop_};
    // On failure avformat_open_input frees the context itself.
    if (const int code = avformat_open_input(&opened, path_.c_str(), nullptr, nullptr); code < 0) {
        Fail("cannot be opened: " + AvError(code));
        return;
    }
    // Ownership starts only here, because a failed open has already freed the context.
    const std::unique_ptr<AVFormatContext, FormatCloser> format(opened);
    if (const int code = avformat_find_stream_info(format.get(), nullptr); code < 0) {
        Fail("is no video: " + AvError(code));
        return;
    }
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) {
        Fail("has no video stream that can be decoded");
        return;
    }
    const AVStream* video = format->streams[stream];
    const std::unique_ptr<AVCodecContext, CodecFreer> context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), video->codecpar) < 0) {
        Fail("cannot set up its decoder");
        return;
    }
    context->thread_count = 2;
    if (const int code = avcodec_open2(context.get(), codec, nullptr); code < 0) {
        Fail("cannot open its decoder: " + AvError(code));
        return;
    }
    if (!SideFits(context->width) || !SideFits(context->height)) {
        Fail("is " + std::to_string(context->width) + "x" + std::to_string(context->height) +
             " pixels; each side must be from 1 to " + std::to_string(PixelTexture::kMaxSide));
        return;
    }
    const double timeBase = av_q2d(video->time_base);
    const double rate = av_q2d(video->avg_frame_rate);
    // Time assumed between pictures when timestamps do not tell. A rate of 30 gives 1/30 second;
    // an unknown rate, which comes out as 0 or NaN, gives 1/25. The clamp keeps absurd rates
    // between 1/240 and 1 second.
    const double frameStep =
        std::isfinite(rate) && rate > 0 ? std::clamp(1.0 / rate, 1.0 / 240, 1.0) : 1.0 / 25;

    const std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    const std::unique_ptr<AVFrame, FrameFreer> picture(av_frame_alloc());
    if (!packet || !picture) {
        Fail("out of memory");
        return;
    }
    std::unique_ptr<SwsContext, ScalerFreer> scaler;
    state_ = State::Decoding;

    // Seconds at which the current pass through the file begins; 0 for the first pass.
    double passOffset = 0;
    double lastSeconds = 0;
    // Between the last two pictures: how long the last one stays, which a loop waits out.
    double lastInterval = frameStep;
    std::int64_t firstTimestamp = kNoTimestamp;
    std::uint64_t framesThisPass = 0;
    std::uint64_t framesInAll = 0;
    bool failed = false;

    // Converts and hands over one decoded picture; false to stop decoding.
    const auto deliver = [&](AVFrame& frame) {
        // Checked for each picture, because a stream can change its size or format partway
        // through.
        if (!SideFits(frame.width) || !SideFits(frame.height) || frame.format < 0) {
            Fail("holds a picture of a size or format that cannot be shown");
            failed = true;
            return false;
        }
        // Fallback for a picture without a timestamp: one step after the previous picture, counted
        // from the start of this pass.
        double local = framesThisPass == 0 ? 0 : lastSeconds - passOffset + frameStep;
        const std::int64_t stamp = frame.best_effort_timestamp;
        if (stamp != kNoTimestamp && timeBase > 0) {
            // Times are measured from the first stamp of the pass, so a file whose stamps begin at
            // 5 seconds still starts at 0.
            if (firstTimestamp == kNoTimestamp) {
                firstTimestamp = stamp;
            }
            local = (static_cast<double>(stamp) - static_cast<double>(firstTimestamp)) * timeBase;
        }
        double seconds = passOffset + local;
        // Keeps times from running backwards, which TakeFrameDue() relies on when it stops at the
        // first frame not yet due. After a picture at 2.0, a stamp of 1.5 becomes 2.0 and a stamp
        // of 60 becomes 3.0.
        if (framesInAll > 0) {
            seconds = std::isfinite(seconds)
                          ? std::clamp(seconds, lastSeconds, lastSeconds + kLongestGap)
                          : lastSeconds + frameStep;
        } else if (!std::isfinite(seconds) || seconds < 0 || seconds > kLongestGap) {
            seconds = 0;
        }
        const glm::ivec2 size = outputSize_.x > 0 && outputSize_.y > 0
                                    ? outputSize_
                                    : glm::ivec2(frame.width, frame.height);
        // sws_getCachedContext either returns the scaler it was given or frees it and makes a new
        // one, so release() must give up ownership first or the old one would be freed twice.
        scaler.reset(sws_getCachedContext(
            scaler.release(), frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
            size.x, size.y, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler) {
            Fail("holds pictures in a format that cannot be converted");
            failed = true;
            return false;
        }
        VideoFrame out;
        out.size = size;
        out.rgba.resize(static_cast<std::size_t>(size.x) * size.y * 4);
        std::uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        // RGBA is packed into a single plane at four bytes a pixel, so a width of 640 makes rows
        // of 2560 bytes.
        int strides[4] = {size.x * 4, 0, 0, 0};
        sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
        out.seconds = seconds;
        out.loopStart = framesThisPass == 0 && framesInAll > 0;
        // The first picture of a pass is left out, since its distance to the one before spans the
        // loop point.
        if (framesThisPass > 0 && seconds > lastSeconds) {
            lastInterval = seconds - lastSeconds;
        }
        lastSeconds = seconds;
        ++framesThisPass;
        ++framesInAll;
        return Push(std::move(out));
    };
    // Takes every picture the decoder has ready; false to stop decoding.
    const auto drain = [&] {
        while (true) {
            const int code = avcodec_receive_frame(context.get(), picture.get());
            // Try again means the decoder wants another packet; end of file means it has been
            // emptied. Neither is a failure.
            if (code == kTryAgain || code == kEndOfFile) {
                return true;
            }
            if (code < 0) {
                return true;  // a damaged picture is skipped, as players do
            }
            const bool goOn = deliver(*picture);
            av_frame_unref(picture.get());
            if (!goOn) {
                return false;
            }
        }
    };

    while (!stop_) {
        const int read = av_read_frame(format.get(), packet.get());
        if (read >= 0) {
            bool goOn = true;
            // Packets of other streams, such as sound, are skipped, and so is a packet the decoder
            // refuses.
            if (packet->stream_index == stream &&
                avcodec_send_packet(context.get(), packet.get()) >= 0) {
                goOn = drain();
            }
            av_packet_unref(packet.get());
            if (!goOn) {
                return;
            }
            continue;
        }
        // The end of the file, or a read error, which ends the video where it broke.
        avcodec_send_packet(context.get(), nullptr);
        // The null packet tells the decoder that no more input follows, so it gives out the
        // pictures it was still holding back.
        if (!drain() || failed || stop_) {
            return;
        }
        if (framesInAll == 0) {
            Fail("holds no picture");
            return;
        }
        const std::int64_t start = video->start_time != kNoTimestamp ? video->start_time : 0;
        // A pass that gave no picture ends the video even when looping, as repeating it could spin
        // forever without filling the queue.
        if (!loop_ || framesThisPass == 0 ||
            av_seek_frame(format.get(), stream, start, AVSEEK_FLAG_BACKWARD) < 0) {
            state_ = State::Finished;
            return;
        }
        // A decoder that has been drained accepts no packets until it is flushed.
        avcodec_flush_buffers(context.get());
        // The last picture keeps its full time before the loop: at 9.96 with an interval of 0.04,
        // the next pass begins at 10.0.
        passOffset = lastSeconds + lastInterval;
        firstTimestamp = kNoTimestamp;
        framesThisPass = 0;
    }
}

}  // namespace engine
