/*
 * Encodes painted RGBA frames as MPEG-4 video in an mp4 file, and supplies two ready-made
 * painters. WriteVideo sets up muxer, encoder and scaler in the order FFmpeg needs, then for each
 * frame paints, converts to YUV 4:2:0, sends the picture to the encoder and drains the packets
 * that are ready. A final empty send flushes the encoder before the trailer is written. The FFmpeg
 * objects live in one Output, so an early return with an error message releases whatever had been
 * created by then.
 */
#include "tools/videogen/TestVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <memory>
#include <vector>

namespace videogen {

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
// These macros expand to C-style casts, so they are evaluated once here, inside the suppressed
// warning.
constexpr int kTryAgain = AVERROR(EAGAIN);
constexpr int kEndOfFile = AVERROR_EOF;
#pragma GCC diagnostic pop

// Owns the FFmpeg objects of one encoding run. Members start null and the free functions accept
// null, so destruction works after a failure at any stage of the setup.
struct Output {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    ~Output() {
        // The file handle hangs off the format context, so it has to be closed before that context
        // is freed.
        if (format && format->pb) {
            avio_closep(&format->pb);
        }
        avformat_free_context(format);
        avcodec_free_context(&codec);
        av_frame_free(&frame);
        av_packet_free(&packet);
        sws_freeContext(scaler);
    }
};

// Writes every packet the encoder has ready; false on a write error.
bool WritePackets(Output& out, AVStream& stream) {
    while (true) {
        const int code = avcodec_receive_packet(out.codec, out.packet);
        // Neither code is an error: the first means the encoder wants another frame before it can
        // give a packet, the second that it has been flushed completely.
        if (code == kTryAgain || code == kEndOfFile) {
            return true;
        }
        if (code < 0) {
            return false;
        }
        // The encoder stamps packets in its own time base, while the muxer may have chosen another
        // for the stream. With 1/30 against 1/15360, for example, timestamp 1 becomes 512.
        av_packet_rescale_ts(out.packet, out.codec->time_base, stream.time_base);
        out.packet->stream_index = stream.index;
        // This call takes over the packet's data and leaves the packet blank, so the same one can
        // be filled again in the next round.
        if (av_interleaved_write_frame(out.format, out.packet) < 0) {
            return false;
        }
    }
}

}  // namespace

std::string WriteVideo(const std::filesystem::path& file, const VideoSpec& spec) {
    // Checked before anything is opened, so a bad spec leaves an existing file untouched.
    if (spec.size.x < 2 || spec.size.y < 2 || spec.size.x % 2 || spec.size.y % 2 ||
        spec.frames < 1 || spec.framesPerSecond < 1 || !spec.paint) {
        return "a video needs even sides, a frame and a painter";
    }
    Output out;
    const std::string name = file.string();
    if (avformat_alloc_output_context2(&out.format, nullptr, "mp4", name.c_str()) < 0) {
        return "no mp4 muxer";
    }
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = encoder ? avformat_new_stream(out.format, nullptr) : nullptr;
    out.codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
    if (!stream || !out.codec) {
        return "no MPEG-4 encoder";
    }
    out.codec->width = spec.size.x;
    out.codec->height = spec.size.y;
    // One tick per frame, which lets the frame index serve directly as the timestamp below.
    out.codec->time_base = {1, spec.framesPerSecond};
    out.codec->framerate = {spec.framesPerSecond, 1};
    out.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    out.codec->gop_size = 6;
    out.codec->bit_rate = 2'000'000;
    // Such a container keeps the codec's headers in its own header instead of in the packets. The
    // encoder must know this before it is opened.
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER) {
        out.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    // The parameters are copied after opening because the encoder fills in its header data only
    // then.
    if (avcodec_open2(out.codec, encoder, nullptr) < 0 ||
        avcodec_parameters_from_context(stream->codecpar, out.codec) < 0) {
        return "cannot open the encoder";
    }
    // Only a suggestion: writing the header may replace it, which is why packets are rescaled
    // later.
    stream->time_base = out.codec->time_base;
    if (avio_open(&out.format->pb, name.c_str(), AVIO_FLAG_WRITE) < 0) {
        return "cannot write " + name;
    }
    if (avformat_write_header(out.format, nullptr) < 0) {
        return "cannot write the header";
    }
    out.frame = av_frame_alloc();
    out.packet = av_packet_alloc();
    // Source and target sizes are equal, so only the pixel format changes.
    out.scaler = sws_getContext(spec.size.x, spec.size.y, AV_PIX_FMT_RGBA, spec.size.x, spec.size.y,
                                AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!out.frame || !out.packet || !out.scaler) {
        return "out of memory";
    }
    out.frame->format = AV_PIX_FMT_YUV420P;
    out.frame->width = spec.size.x;
    out.frame->height = spec.size.y;
    if (av_frame_get_buffer(out.frame, 0) < 0) {
        return "out of memory";
    }
    // One buffer serves all frames, so a painter finds the previous frame's pixels in it and must
    // write every pixel it cares about.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(spec.size.x) * spec.size.y * 4);
    for (int index = 0; index < spec.frames; ++index) {
        spec.paint(index, spec.size, rgba);
        // The encoder may still hold a reference to the picture sent last. This gives the frame a
        // buffer of its own in that case, so painting over it can't alter a picture still being
        // encoded.
        if (av_frame_make_writable(out.frame) < 0) {
            return "out of memory";
        }
        const std::uint8_t* planes[1] = {rgba.data()};
        const int strides[1] = {spec.size.x * 4};
        sws_scale(out.scaler, planes, strides, 0, spec.size.y, out.frame->data,
                  out.frame->linesize);
        out.frame->pts = index;
        if (avcodec_send_frame(out.codec, out.frame) < 0 || !WritePackets(out, *stream)) {
            return "cannot encode frame " + std::to_string(index);
        }
    }
    // A null frame tells the encoder that no more input follows. The packets it held back must be
    // written before the trailer, which completes the file.
    if (avcodec_send_frame(out.codec, nullptr) < 0 || !WritePackets(out, *stream) ||
        av_write_trailer(out.format) < 0) {
        return "cannot finish the file";
    }
    return {};
}

FramePainter SolidColors(std::vector<std::uint32_t> colors) {
    return [colors = std::move(colors)](int index, glm::ivec2, std::span<std::uint8_t> rgba) {
        // The list repeats: with three colours, frame 5 takes entry 2.
        const std::uint32_t color = colors[static_cast<std::size_t>(index) % colors.size()];
        for (std::size_t at = 0; at + 3 < rgba.size(); at += 4) {
            // Red sits in the high byte, so 0xE63946 is stored as E6, 39, 46 and then opaque
            // alpha.
            rgba[at] = static_cast<std::uint8_t>(color >> 16);
            rgba[at + 1] = static_cast<std::uint8_t>(color >> 8);
            rgba[at + 2] = static_cast<std::uint8_t>(color);
            rgba[at + 3] = 255;
        }
    };
}

FramePainter SlidingBlock() {
    return [](int index, glm::ivec2 size, std::span<std::uint8_t> rgba) {
        static constexpr std::uint32_t kBars[] = {0xE63946, 0xF4A261, 0xE9C46A,
                                                  0x2A9D8F, 0x264653, 0x8E7DBE};
        const int block = size.x / 6;
        // The block enters from beyond the left edge and wraps once it has left on the right. At
        // width 320 it is 53 wide: frame 0 puts it at -53, frame 93 at 319, and frame 94 wraps to
        // -50.
        const int left = (index * 4) % (size.x + block) - block;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                // Multiplying before dividing spreads the six bars over the whole width and keeps
                // the index within 0 to 5. At width 320, x = 53 is still bar 0, x = 54 starts bar
                // 1 and x = 319 gives 5.
                std::uint32_t color = kBars[static_cast<std::size_t>(x * 6 / size.x)];
                // The block fills the middle third of the height; at 180 rows that is rows 61 to
                // 119.
                if (x >= left && x < left + block && y > size.y / 3 && y < size.y * 2 / 3) {
                    color = 0xFFFFFF;
                }
                const std::size_t at = (static_cast<std::size_t>(y) * size.x + x) * 4;
                rgba[at] = static_cast<std::uint8_t>(color >> 16);
                rgba[at + 1] = static_cast<std::uint8_t>(color >> 8);
                rgba[at + 2] = static_cast<std::uint8_t>(color);
                rgba[at + 3] = 255;
            }
        }
    };
}

}  // namespace videogen
