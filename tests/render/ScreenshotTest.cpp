// What a person sees: the game scene drawn headless is a real picture.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "support/GameProbe.h"

namespace {

using testing_support::GameTest;

class ScreenshotTest : public GameTest {};

struct Pixel {
    Uint8 r, g, b;
    bool operator==(const Pixel&) const = default;
};

Pixel At(SDL_Surface& surface, int x, int y) {
    Uint32 value = 0;
    const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
    std::memcpy(&value, row + x * surface.format->BytesPerPixel, surface.format->BytesPerPixel);
    Pixel p{};
    SDL_GetRGB(value, surface.format, &p.r, &p.g, &p.b);
    return p;
}

TEST_F(ScreenshotTest, TheGameSceneIsDrawnWithSkyGroundAndSeveralColours) {
    inkguard::ProbeOptions options;
    options.screenWidth = 540;
    options.screenHeight = 960;
    Start(options).Tick(2);
    const auto path = data_.path() / "shot.png";
    // Twice: the second frame must not draw text cached for the first one's renderer.
    probe().Screenshot(data_.path() / "first.png");
    probe().Tick();
    probe().Screenshot(path);

    SDL_Surface* picture = IMG_Load(path.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    // The sky at the top, the ground at the bottom.
    const Pixel sky = At(*picture, 20, 20);
    const Pixel ground = At(*picture, 270, 940);
    EXPECT_GT(sky.b, sky.r) << "a blue sky";
    EXPECT_NE(sky, ground);
    // Not a blank or two-tone picture: count distinct colours on a coarse grid.
    std::vector<Pixel> seen;
    for (int y = 0; y < picture->h; y += 16) {
        for (int x = 0; x < picture->w; x += 16) {
            const Pixel p = At(*picture, x, y);
            if (std::find(seen.begin(), seen.end(), p) == seen.end()) {
                seen.push_back(p);
            }
        }
    }
    EXPECT_GE(seen.size(), 5u);
    SDL_FreeSurface(picture);
}

}  // namespace
