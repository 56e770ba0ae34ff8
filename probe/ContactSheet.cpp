/*
 * Draws two kinds of sheet: the game's screens in several formats, and each shipped level at its
 * first frame and at the end of its hint. The pictures are made by runs in processes of their own,
 * which leave PNG files in a scratch folder and send back a short text. The calling process then
 * pairs answers and pictures by index and lays them out in rows. A run that fails with a
 * ProbeError costs only its own tiles, which say what is missing.
 */
#include "probe/ContactSheet.h"

#include <algorithm>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/platform/ScratchFolder.h"
#include "game/GameControler.h"
#include "probe/LevelRun.h"
#include "probe/ProbeError.h"
#include "probe/Targets.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

constexpr int kMaxTicksToResult = 900;
// The two answers ShootScreen gives. A reason follows the second, and TileOf cuts the prefix off
// again together with its trailing space.
constexpr const char* kShown = "shown";
constexpr const char* kMissing = "missing ";

// The double braces make an object with one key; single ones would make the array ["tap", path].
json Tap(const char* path) {
    return {{"tap", path}};
}

json Wait(int ticks) {
    return {{"wait", ticks}};
}

// Insets in force while a screen is drawn in one format; the ones before come back after, so a
// sheet drawn in this process leaves the screen as it found it.
class InsetsInForce {
public:
    // The old insets are read before the override replaces them; the other way round, the
    // destructor would put the new ones back.
    explicit InsetsInForce(engine::SafeAreaInsets insets)
        : previous_(engine::Screen::safeAreaInsets()) {
        engine::Screen::OverrideSafeAreaInsets(insets);
    }
    ~InsetsInForce() { engine::Screen::OverrideSafeAreaInsets(previous_); }
    InsetsInForce(const InsetsInForce&) = delete;
    InsetsInForce& operator=(const InsetsInForce&) = delete;

private:
    engine::SafeAreaInsets previous_;
};

// A child's answer is one line.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

json StrokeOf(const std::vector<glm::vec2>& points) {
    json stroke = json::array();
    for (const glm::vec2& p : points) {
        stroke.push_back({p.x, p.y});
    }
    return {{"stroke", stroke}};
}

// Opens the screen in a game of its own and writes its screenshot to `picture`: kShown, or
// kMissing and why there is none.
std::string ShootScreen(ProbeOptions options, const SheetScreen& screen, const SheetFormat& format,
                        const std::filesystem::path& picture) {
    // In force before the probe is built, so the game starts with these insets. Being declared
    // first, they are also put back last, after the probe is gone.
    const InsetsInForce insets(format.insets);
    engine::ScratchFolder data("inkguard-sheet-");
    // Runs can go on side by side, so each gets a data folder of its own and does not share what
    // another stores.
    options.dataDir = data.path();
    options.level = screen.level;
    options.screenWidth = format.screen.x;
    options.screenHeight = format.screen.y;
    try {
        Probe probe(options);
        probe.Tick();
        for (const json& step : screen.steps) {
            if (!probe.RunStep(step)) {
                return kMissing + ("step " + Excerpt(step.dump()) + " ran out of ticks");
            }
        }
        if (screen.winWithHint) {
            const std::vector<glm::vec2> hint = HintPoints(probe.controller());
            if (hint.empty()) {
                return kMissing + std::string("the stage has no hint to win with");
            }
            probe.RunStep(StrokeOf(hint));
            // The result screen has kMaxTicksToResult ticks to come up; running out of them is
            // taken as the hint not winning.
            if (!probe.RunStep({{"until", "result shown"}, {"max", kMaxTicksToResult}})) {
                return kMissing + std::string("the hint did not win");
            }
        }
        // Settling comes after all the steps, so the picture shows the screen some ticks after it
        // opened; the result screen asks for 240.
        probe.Tick(screen.settle);
        const engine::SceneObject* object = FindSceneObject(screen.path);
        // A path that leads nowhere and a screen that stayed closed get separate answers, since
        // the first points at the screen's path and the second at its steps.
        if (!object) {
            return kMissing + ("nothing at " + screen.path);
        }
        if (!object->activeInHierarchy()) {
            return kMissing + (screen.path + " did not open");
        }
        probe.Screenshot(picture);
        return kShown;
    } catch (const ProbeError& e) {
        return kMissing + std::string(e.what());
    }
}

// An absent answer means the run's process ended without giving one; the tile then still gets its
// label and a reason.
SheetTile TileOf(const std::string& label, const std::optional<std::string>& answer,
                 const std::filesystem::path& picture, const SheetFormat& format) {
    SheetTile tile;
    tile.label = label;
    tile.insets = format.insets;
    tile.screen = format.screen;
    if (answer && *answer == kShown) {
        tile.picture = picture;
    } else if (answer && answer->starts_with(kMissing)) {
        tile.missingReason = answer->substr(std::string(kMissing).size());
    } else {
        tile.missingReason = "its run ended without an answer";
    }
    return tile;
}

std::string Heading(const SheetFormat& format) {
    std::string text = std::to_string(format.screen.x) + " x " + std::to_string(format.screen.y);
    const engine::SafeAreaInsets& i = format.insets;
    // Default insets go unmentioned: a plain format reads "1080 x 1920", while others add left,
    // top, right and bottom after the size.
    if (i != engine::SafeAreaInsets{}) {
        text += ", safe area " + std::to_string(i.left) + "," + std::to_string(i.top) + "," +
                std::to_string(i.right) + "," + std::to_string(i.bottom);
    }
    return text;
}

}  // namespace

std::vector<SheetScreen> GameScreens() {
    const json open = Wait(2);
    const json menu = Tap("Canvas/DrawArea");
    // An entry gives the name, the object's path, the level to start on and the steps, which run
    // in order. The result screen also sets winWithHint and its settle ticks.
    return {
        {"main menu", "Canvas/MainMenu", 1, json::array({Wait(30)})},
        {"settings", "Canvas/MainMenu/SettingPopup", 1,
         json::array({open, Tap("Canvas/MainMenu/Safe/SettingsButton")})},
        {"in-game", "Canvas/IngameMenu", 3, json::array({open, menu})},
        {"level select", "Canvas/SelectLevelMenu", 1,
         json::array({open, Tap("Canvas/MainMenu/Safe/LevelsButton")})},
        {"result", "Canvas/Result", 1, json::array({open, menu}), true, 240},
        {"shop / skins", "Canvas/ShopUI", 1,
         json::array({open, Tap("Canvas/MainMenu/Safe/ShopButton")})},
        {"rating", "Canvas/RateMePopup", 10, json::array({open})},
        // Without a network no video loads, so +10 coins by video answers with a message.
        {"message", "Canvas/MessagePopup", 3,
         json::array({open, menu, Wait(5), Tap("Canvas/IngameMenu/TopBar/CoinVideoButton")})},
        {"not enough coins", "Canvas/ShopUI/NotEnoughCoin", 1,
         json::array({open, Tap("Canvas/MainMenu/Safe/ShopButton"), Wait(30),
                      Tap("Canvas/ShopUI/Skins/Hair/Hair1")})},
    };
}

std::vector<SheetFormat> SheetFormats(engine::SafeAreaInsets notched) {
    return {{{1080, 1920}, {}}, {{1080, 2400}, notched}};
}

SheetPicture DrawContactSheet(const ProbeOptions& options, const std::vector<SheetScreen>& screens,
                              const std::vector<SheetFormat>& formats,
                              const std::filesystem::path& file, int tileWidth, unsigned jobs) {
    // Checked before any run starts, so a file that cannot be written is found out before the
    // pictures are made.
    CheckWritable(file, "contact sheet");
    const engine::ScratchFolder shots("inkguard-sheet-");
    const auto picture = [&shots](std::size_t i) {
        return shots.path() / ("screen-" + std::to_string(i) + ".png");
    };
    const std::size_t count = screens.size() * formats.size();
    const auto answers = RunInProcesses(count, jobs, [&](std::size_t i) {
        // Runs are numbered format by format: with 9 screens, run 11 is screen 2 in format 1, both
        // counted from 0. The rows below rebuild the number as f * screens.size() + s, so the two
        // formulas must change together.
        return OneLine(ShootScreen(options, screens[i % screens.size()],
                                   formats[i / screens.size()], picture(i)));
    });
    std::vector<SheetRow> rows;
    for (std::size_t f = 0; f < formats.size(); ++f) {
        SheetRow row{Heading(formats[f]), {}};
        for (std::size_t s = 0; s < screens.size(); ++s) {
            const std::size_t i = f * screens.size() + s;
            row.tiles.push_back(TileOf(screens[s].name, answers[i], picture(i), formats[f]));
        }
        rows.push_back(std::move(row));
    }
    return DrawSheet(rows, tileWidth, "Inkguard: every screen and popup", options.assetsRoot, file);
}

SheetPicture DrawLevelSheet(const ProbeOptions& options, const std::filesystem::path& file,
                            int tileWidth, int levelsPerRow, unsigned jobs) {
    CheckWritable(file, "level sheet");
    const engine::ScratchFolder shots("inkguard-levels-");
    const auto picture = [&shots](int level, const char* frame) {
        return shots.path() / ("level-" + std::to_string(level) + "-" + frame + ".png");
    };
    const std::vector<int> levels = ShippedLevels(options);
    const auto answers = RunInProcesses(levels.size(), jobs, [&](std::size_t i) {
        const int level = levels[i];
        try {
            // The first callback takes the opening picture and gives the stroke to draw, or
            // nothing when the level has no hint. The second takes the picture at the end.
            const LevelOutcome outcome = PlayLevel(
                options, level,
                [&](Probe& probe) -> std::optional<std::vector<glm::vec2>> {
                    probe.Screenshot(picture(level, "first"));
                    std::vector<glm::vec2> hint = HintPoints(probe.controller());
                    if (hint.empty()) {
                        return std::nullopt;
                    }
                    return hint;
                },
                [&](Probe& probe) { probe.Screenshot(picture(level, "end")); });
            return EncodeRun(outcome, 0);
        } catch (const ProbeError&) {
            // Caught inside the run, so one level's failure leaves the other levels' tiles in
            // place.
            return std::string();
        }
    });
    const SheetFormat format{{options.screenWidth, options.screenHeight}, {}};
    std::vector<SheetRow> rows;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A levelsPerRow of 0 or less is read as 1, as the remainder by 0 is undefined. Seven
        // levels at 3 a row start rows at i = 0, 3 and 6, and the min stops the last row at 7.
        if (i % static_cast<std::size_t>(std::max(1, levelsPerRow)) == 0) {
            const std::size_t last =
                std::min(levels.size(), i + static_cast<std::size_t>(std::max(1, levelsPerRow)));
            rows.push_back({"Levels " + std::to_string(levels[i]) + " to " +
                                std::to_string(levels[last - 1]) +
                                ": the first frame, then the end of the hint",
                            {}});
        }
        const int level = levels[i];
        const LevelOutcome outcome = DecodeRun(answers[i]).outcome;
        const std::string name = std::to_string(level);
        SheetTile first = TileOf(name, std::string(kShown), picture(level, "first"), format);
        // The file itself shows whether the level started. The outcome cannot tell, because a
        // level without a hint has a first picture though nothing was played.
        if (!std::filesystem::exists(first.picture)) {
            first = TileOf(name, std::string(kMissing) + "the level did not start", {}, format);
        }
        const std::string verdict = !outcome.played ? "no hint played"
                                    : outcome.won   ? "hint won"
                                                    : "hint LOST";
        SheetTile end =
            TileOf(name + " " + verdict, outcome.played ? std::string(kShown) : kMissing + verdict,
                   picture(level, "end"), format);
        rows.back().tiles.push_back(std::move(first));
        rows.back().tiles.push_back(std::move(end));
    }
    return DrawSheet(rows, tileWidth, "Inkguard: every level", options.assetsRoot, file);
}

}  // namespace inkguard
