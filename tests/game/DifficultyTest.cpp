// The difficulty measure: careless strokes that are the same on every run, played on every level.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>

#include <cmath>
#include <set>
#include <sstream>

#include "probe/Difficulty.h"
#include "probe/RandomStroke.h"

namespace {

using inkguard::MakeRandomStroke;

TEST(RandomStroke, IsASeededDrawableStrokeOfEveryShape) {
    const glm::vec2 hero{-3.0f, -6.0f};
    const std::vector<glm::vec2> hazards{{4.0f, -6.0f}, {0.0f, 5.0f}};
    std::set<inkguard::StrokeShape> shapes;
    // The seeds are fixed, so the run is the same each time and the count of shapes at the end
    // does not depend on luck.
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE(seed);
        const auto stroke = MakeRandomStroke(hero, hazards, seed);
        shapes.insert(stroke.shape);
        // A second call with the same arguments must give exactly the same points, with no
        // tolerance.
        EXPECT_EQ(MakeRandomStroke(hero, hazards, seed).points, stroke.points);
        ASSERT_GE(stroke.points.size(), 2u);
        for (std::size_t i = 0; i < stroke.points.size(); ++i) {
            const glm::vec2 p = stroke.points[i];
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            // Each point has to stay within 5.3 of the centre line and between -9 and 8.5 in
            // height, wherever the hero and the hazards are.
            EXPECT_LE(std::abs(p.x), 5.3f);
            EXPECT_TRUE(p.y >= -9.0f && p.y <= 8.5f) << p.y;
            if (i > 0) {
                // One point a tick at a finger's pace: never a jump across the screen.
                const glm::vec2 step = p - stroke.points[i - 1];
                EXPECT_LE(std::hypot(step.x, step.y), 0.3f);
            }
        }
    }
    EXPECT_EQ(shapes.size(), 6u) << "every shape is drawn";
    // Guards the other direction: a generator that ignored its seed would pass the repeat check
    // above.
    EXPECT_NE(MakeRandomStroke(hero, hazards, 1).points, MakeRandomStroke(hero, hazards, 2).points);
}

TEST(MeasureDifficulty, PlaysEveryLevelAndGivesTheSameTableTwice) {
    inkguard::ProbeOptions options;
    options.assetsRoot = INKGUARD_TEST_ASSETS;
    std::ostringstream first;
    std::ostringstream second;
    const auto levels = inkguard::MeasureDifficulty(options, 4, first, nullptr);
    // The last argument differs from the first run, which leaves it at its default; the two
    // printed tables must agree all the same.
    inkguard::MeasureDifficulty(options, 4, second, nullptr, 1);
    // Asserted before front() is used below, which needs a list that is not empty.
    ASSERT_GE(levels.size(), 3u);
    for (const auto& level : levels) {
        EXPECT_LE(level.wins, level.played);
        // Four strokes were asked for, and a level may count fewer as played but not more.
        EXPECT_LE(level.played, 4);
    }
    EXPECT_EQ(levels.front().level, 1);
    // Apart from the timing in the summary, processes or not.
    const auto table = [](const std::string& text) { return text.substr(0, text.find(" in ")); };
    // The text is cut at the first " in ". If there is none, find() gives npos and the whole text
    // is compared.
    EXPECT_EQ(table(first.str()), table(second.str()));
    EXPECT_NE(first.str().find("rank correlation"), std::string::npos);
}

}  // namespace

namespace {

TEST(MeasureDifficulty, ThePlotDrawsABarPerLevelAsTallAsItsShare) {
    // The process id in the name keeps test processes that run at the same time from writing to
    // one file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("inkguard-plot-" + std::to_string(::getpid()) + ".png");
    const std::vector<inkguard::LevelDifficulty> levels{{1, 0, 10}, {2, 10, 10}};
    // An empty string means success; anything else is shown by the failed assert as the reason.
    ASSERT_EQ(inkguard::DrawDifficultyPlot(levels, 10, INKGUARD_TEST_ASSETS, file), "");
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr);
    const auto at = [&](int x, int y) {
        Uint32 value = 0;
        // Rows are `pitch` bytes apart, which can be more than the width times the pixel size.
        const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        // Copies just the bytes of one pixel into a zeroed value, so a picture with 3 bytes a
        // pixel works too and no unaligned read takes place.
        std::memcpy(&value, row + x * picture->format->BytesPerPixel,
                    picture->format->BytesPerPixel);
        Uint8 r, g, b;
        SDL_GetRGB(value, picture->format, &r, &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    // The second half of the plot holds level 2's full bar, green; the first half no bar.
    const int middle = picture->h / 2;
    // Three quarters across falls in level 2's half and one third in level 1's. At mid-height a
    // bar of 10 out of 10 covers the point, while 0 out of 10 leaves the light background.
    const auto full = at(picture->w * 3 / 4, middle);
    const auto empty = at(picture->w / 3, middle);
    EXPECT_GT(full[1], full[0]) << "a full share is green";
    EXPECT_GT(empty[0], 200) << "no bar where nothing won";
    EXPECT_GT(empty[1], 200);
    // IMG_Load hands the surface over to the caller, who has to free it.
    SDL_FreeSurface(picture);
    std::filesystem::remove(file);
}

}  // namespace
