#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace videogen {

// Paints frame `index` of a video as RGBA bytes (four a pixel, rows top down).
using FramePainter = std::function<void(int index, glm::ivec2 size, std::span<std::uint8_t>)>;

struct VideoSpec {
    // Even sides (the encoder's 4:2:0 pictures need them).
    glm::ivec2 size{64, 48};
    int frames = 12;
    int framesPerSecond = 12;
    FramePainter paint;
};

// Encodes a short MPEG-4 video into an mp4 file with FFmpeg's own encoder, so tests and demos
// make their videos when they run and the repository holds no binary media. Returns empty on
// success, else what failed.
std::string WriteVideo(const std::filesystem::path& file, const VideoSpec& spec);

// Every pixel of the frame in one colour: `colors[index % colors.size()]` as 0xRRGGBB.
FramePainter SolidColors(std::vector<std::uint32_t> colors);
// Colour bars with a white block sliding across them: easy to recognise on a screenshot.
FramePainter SlidingBlock();

}  // namespace videogen
