/*
 * Tries a fixed set of simple strokes on the shipped levels and prints which of them win. Every
 * pair of level and stroke is one job for RunInProcesses, whose encoded results are decoded and
 * grouped by level afterwards. The jobs and the summary build the stroke list separately, so it
 * must have the same length and order wherever the hero stands.
 */
#include "probe/StockStrokes.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ostream>

#include "probe/LevelRun.h"
#include "probe/RandomStroke.h"
#include "probe/RoundReport.h"

namespace inkguard {

namespace {

// The order of the closing summary lines; a new family has to be added here to be counted.
constexpr std::array<StockFamily, 3> kFamilies{StockFamily::Roof, StockFamily::Box,
                                               StockFamily::Wall};

// Just above the ground the feet stand on, where a pen put down on it starts.
constexpr float kFootLift = 0.05f;

std::string Size(float a, float b) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fx%.1f", a, b);
    return text;
}

StockStroke Make(StockFamily family, std::string name, const std::vector<glm::vec2>& corners) {
    StockStroke stroke{family, std::move(name), {}};
    AppendPath(stroke.points, corners);
    return stroke;
}

// Without a hero to report, a fixed spot is used, so the strokes can still be built.
glm::vec2 FeetOnScreen() {
    const nlohmann::json hero = ProtagonistReport();
    if (!hero.is_object()) {
        return {0.0f, -6.0f};
    }
    return {hero["position"][0].get<float>(), hero["position"][1].get<float>()};
}

}  // namespace

std::string_view StockFamilyName(StockFamily family) {
    switch (family) {
        case StockFamily::Roof:
            return "roof";
        case StockFamily::Box:
            return "box";
        case StockFamily::Wall:
            return "wall";
    }
    return "?";
}

// Works on names alone, so a stroke's name has to start with its family's name: "wall left
// 0.9x3.5" counts for Wall.
bool StockResult::WonBy(StockFamily family) const {
    const std::string prefix(StockFamilyName(family));
    for (const std::string& name : won) {
        if (name.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

std::vector<StockStroke> StockStrokesAround(glm::vec2 feet) {
    std::vector<StockStroke> strokes;
    for (float width : {2.4f, 4.0f}) {
        for (float height : {2.6f, 3.4f}) {
            strokes.push_back(
                Make(StockFamily::Roof, "roof " + Size(width, height),
                     {feet + glm::vec2(-width / 2, height), feet + glm::vec2(width / 2, height)}));
        }
    }
    // Three sides, open at the bottom: up on the left, across, and down on the right. The name
    // gives the full width, so a half of 0.8 reads "box 1.6x2.6".
    for (float half : {0.8f, 1.2f}) {
        for (float height : {2.6f, 3.4f}) {
            strokes.push_back(
                Make(StockFamily::Box, "box " + Size(2 * half, height),
                     {feet + glm::vec2(-half, kFootLift), feet + glm::vec2(-half, height),
                      feet + glm::vec2(half, height), feet + glm::vec2(half, kFootLift)}));
        }
    }
    // For walls the first number in the name is the distance from the feet, not a width; the top
    // is at 3.5 for all four.
    for (float side : {-1.0f, 1.0f}) {
        for (float distance : {0.9f, 1.6f}) {
            strokes.push_back(
                Make(StockFamily::Wall,
                     std::string(side < 0 ? "wall left " : "wall right ") + Size(distance, 3.5f),
                     {feet + glm::vec2(side * distance, kFootLift),
                      feet + glm::vec2(side * distance, 3.5f)}));
        }
    }
    return strokes;
}

std::vector<StockResult> SurveyStockStrokes(const ProbeOptions& options, std::ostream& out,
                                            unsigned jobs) {
    const std::vector<int> levels = ShippedLevels(options);
    const std::size_t perLevel = StockStrokesAround({}).size();
    const auto started = std::chrono::steady_clock::now();
    // One running number covers both choices: with 12 strokes, job 25 is stroke 1 on levels[2].
    const auto lines = RunInProcesses(levels.size() * perLevel, jobs, [&](std::size_t i) {
        const std::size_t which = i % perLevel;
        // The strokes are built inside the run, because the hero's position is known only once
        // that level is loaded.
        return PlayEncoded(options, levels[i / perLevel], [which](Probe&) {
            return std::optional<std::vector<glm::vec2>>(
                StockStrokesAround(FeetOnScreen())[which].points);
        });
    });
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;

    const std::vector<StockStroke> names = StockStrokesAround({});
    std::vector<StockResult> results;
    out << "level  stock strokes that win\n";
    for (std::size_t l = 0; l < levels.size(); ++l) {
        StockResult result{levels[l], {}};
        for (std::size_t s = 0; s < perLevel; ++s) {
            // Reads results by job number, the reverse of the split above. A run that was not
            // played counts as no win.
            const TimedOutcome run = DecodeRun(lines[l * perLevel + s]);
            if (run.outcome.played && run.outcome.won) {
                result.won.push_back(names[s].name);
            }
        }
        char line[16];
        std::snprintf(line, sizeof line, "%5d  ", result.level);
        out << line;
        for (std::size_t k = 0; k < result.won.size(); ++k) {
            out << (k > 0 ? ", " : "") << result.won[k];
        }
        out << (result.won.empty() ? "-\n" : "\n");
        results.push_back(std::move(result));
    }
    for (StockFamily family : kFamilies) {
        int won = 0;
        // A level counts once per family, however many of that family's sizes win it.
        for (const StockResult& result : results) {
            won += result.WonBy(family) ? 1 : 0;
        }
        out << "a " << StockFamilyName(family) << " wins " << won << " of " << results.size()
            << " levels\n";
    }
    char summary[96];
    std::snprintf(summary, sizeof summary, "%zu levels x %zu stock strokes in %.1f s\n",
                  levels.size(), perLevel, wall.count());
    out << summary;
    return results;
}

}  // namespace inkguard
