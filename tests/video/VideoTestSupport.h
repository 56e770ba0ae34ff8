#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "tools/videogen/TestVideo.h"

namespace video_testing {

inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kGreen = 0x00FF00;
inline constexpr std::uint32_t kBlue = 0x0000FF;

// Four red, four green and four blue frames at 12 per second: one second of video.
inline videogen::VideoSpec ThreeColours(glm::ivec2 size = {32, 24}) {
    return {size, 12, 12,
            videogen::SolidColors({kRed, kRed, kRed, kRed, kGreen, kGreen, kGreen, kGreen, kBlue,
                                   kBlue, kBlue, kBlue})};
}

inline void MakeVideo(const std::filesystem::path& file, const videogen::VideoSpec& spec) {
    const std::string error = videogen::WriteVideo(file, spec);
    ASSERT_TRUE(error.empty()) << error;
}

// The colour nearest to an RGBA pixel among the three above; 0 for none within reach (the
// codec's loss stays far below the distance between them).
inline std::uint32_t NearestColour(const std::uint8_t* rgba) {
    for (std::uint32_t colour : {kRed, kGreen, kBlue}) {
        const int dr = std::abs(int{rgba[0]} - static_cast<int>(colour >> 16));
        const int dg = std::abs(int{rgba[1]} - static_cast<int>((colour >> 8) & 0xFF));
        const int db = std::abs(int{rgba[2]} - static_cast<int>(colour & 0xFF));
        if (dr + dg + db < 90) {
            return colour;
        }
    }
    return 0;
}

// Waits, a few milliseconds at a time and at most 20 s, until `done` holds; false if it never
// did. A bound against hangs, not a timing assertion.
inline bool Eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace video_testing
