// The browser build decodes no video: FFmpeg is not built for it, and a promotion's video is
// refused at once as a file that cannot be decoded, so the promotion shows its image only.
#include "engine/video/VideoDecoder.h"

namespace engine {

VideoDecoder::VideoDecoder(std::filesystem::path path, glm::ivec2 outputSize, bool loop)
    : path_(std::move(path)), outputSize_(outputSize), loop_(loop) {
    Fail("videos are not played in the browser");
}

VideoDecoder::~VideoDecoder() = default;

std::string VideoDecoder::error() const {
    const std::lock_guard lock(mutex_);
    return error_;
}

bool VideoDecoder::HasFrame() const {
    return false;
}

std::optional<VideoFrame> VideoDecoder::TakeFrameDue(double) {
    return std::nullopt;
}

bool VideoDecoder::Ended() const {
    return false;
}

void VideoDecoder::Fail(std::string reason) {
    const std::lock_guard lock(mutex_);
    error_ = path_.string() + ": " + std::move(reason);
    state_ = State::Failed;
}

}  // namespace engine
