/*
 * Builds a complete WAV file in memory and then hands it to the stream in one write. Header fields
 * go through the little-endian helpers, and the sample loop then interleaves the channels in the
 * same byte order. Channel lengths are checked before the file is opened, so a mismatch throws
 * without truncating what is already on disk.
 */
#include "synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace soundgen {
namespace {

void put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

std::int16_t toPcm(float sample) {
    // Clamping comes before scaling, so 1.5 becomes 32767 instead of wrapping. The scale is the
    // same both ways: -1.0 gives -32767, and -32768 is not produced.
    const double clamped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0));
}

}  // namespace

void writeWav(const std::filesystem::path& path, const Audio& audio) {
    const auto channels = static_cast<std::uint16_t>(audio.channels.size());
    const std::size_t frames = audio.frames();
    for (const Mono& channel : audio.channels) {
        if (channel.size() != frames) {
            throw std::runtime_error("channels of unequal length for " + path.string());
        }
    }
    // One frame is a 2-byte sample per channel, so stereo gives 4.
    const std::uint32_t blockAlign = channels * 2u;
    const auto dataBytes = static_cast<std::uint32_t>(frames * blockAlign);

    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1);  // integer PCM
    put16(bytes, channels);
    put32(bytes, k_sample_rate);
    put32(bytes, k_sample_rate * blockAlign);
    put16(bytes, static_cast<std::uint16_t>(blockAlign));
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, dataBytes);
    std::size_t at = bytes.size();
    bytes.resize(bytes.size() + dataBytes);
    for (std::size_t i = 0; i < frames; ++i) {
        for (const Mono& channel : audio.channels) {
            const auto pcm = static_cast<std::uint16_t>(toPcm(channel[i]));
            bytes[at++] = static_cast<char>(pcm & 0xFF);
            bytes[at++] = static_cast<char>(pcm >> 8);
        }
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace soundgen
