/*
 * Builds small audio files for tests and writes them to disk. WriteSilentWav assembles a header
 * and silent samples in one string, following the WavFormat it is given, and writes that string in
 * one go. WriteFile stores any bytes unchanged, which also allows malformed clips. Both create the
 * parent folder first, because opening a stream does not, and both replace an existing file.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

struct WavFormat {
    int frequency = 8000;
    int channels = 1;
    int bits = 16;
    bool floating = false;
};

// A WAV file of `seconds` of silence, written at run time so the repository holds no audio.
inline void WriteSilentWav(const std::filesystem::path& file, double seconds,
                           WavFormat format = {}) {
    const std::uint32_t frameBytes = static_cast<std::uint32_t>(format.channels * format.bits / 8);
    // A quarter of a second at 8000 Hz gives 2000 frames, or 4000 data bytes with one 16-bit
    // channel.
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * format.frequency));
    const std::uint32_t dataBytes = frames * frameBytes;
    std::string bytes;
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            // Lowest byte first, as WAV requires, whatever the byte order of the machine.
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    bytes += "RIFF";
    // The size that follows RIFF leaves out the first 8 bytes of the file: 36 is the rest of the
    // 44-byte header.
    put(36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(format.floating ? 3 : 1, 2);
    put(static_cast<std::uint32_t>(format.channels), 2);
    put(static_cast<std::uint32_t>(format.frequency), 4);
    put(static_cast<std::uint32_t>(format.frequency) * frameBytes, 4);
    put(frameBytes, 2);
    put(static_cast<std::uint32_t>(format.bits), 2);
    bytes += "data";
    put(dataBytes, 4);
    // Unsigned 8-bit silence sits at the middle of the range.
    bytes.append(dataBytes, format.bits == 8 ? '\x80' : '\0');
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace testing_support
