#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/SafeArea.h"
#include "probe/ParallelRuns.h"
#include "probe/Probe.h"
#include "probe/SheetPicture.h"

namespace inkguard {

// One screen or popup as a player opens it, for the contact sheet.
struct SheetScreen {
    // The tile's label.
    std::string name;
    // The object whose showing is the screen ("Canvas/ShopUI"). A path that leads nowhere
    // makes the tile a "missing" one, and so does a step that cannot be carried out.
    std::string path;
    // The level the game starts at.
    int level = 1;
    // Scenario steps (Scenario.h) that open the screen: taps, waits.
    nlohmann::json steps = nlohmann::json::array();
    // After the steps: draw the stage's hint and play until the result screen shows.
    bool winWithHint = false;
    // Ticks after that, so slide-ins and fades have ended.
    int settle = 60;
};

// Every screen and popup of the game, in the order a player meets them.
std::vector<SheetScreen> GameScreens();

// The notched phone the contact sheet tries: 1080 x 2400 with these insets unless the run
// has its own (--safe-area).
inline constexpr engine::SafeAreaInsets kNotchedInsets{0, 120, 0, 60};

// A screen size and its insets: one row of the contact sheet.
struct SheetFormat {
    glm::ivec2 screen{1080, 1920};
    engine::SafeAreaInsets insets;
};

// The rows: 1080 x 1920 with no insets, and 1080 x 2400 with `notched`.
std::vector<SheetFormat> SheetFormats(engine::SafeAreaInsets notched = kNotchedInsets);

// Draws every screen in every format as a labelled tile `tileWidth` wide, one row a format,
// and writes the sheet as a PNG. The screens are rendered on `jobs` processes. Throws
// ProbeError (before any game runs) when `file` cannot be written.
SheetPicture DrawContactSheet(const ProbeOptions& options, const std::vector<SheetScreen>& screens,
                              const std::vector<SheetFormat>& formats,
                              const std::filesystem::path& file, int tileWidth = 270,
                              unsigned jobs = DefaultJobs());

// Draws each shipped level's first frame (the main menu left, before the first stroke) and
// the end of its hint played to judgement, labelled with the outcome, as a grid of
// `levelsPerRow` levels, and writes it as a PNG. Throws ProbeError as above.
SheetPicture DrawLevelSheet(const ProbeOptions& options, const std::filesystem::path& file,
                            int tileWidth = 216, int levelsPerRow = 10,
                            unsigned jobs = DefaultJobs());

}  // namespace inkguard
