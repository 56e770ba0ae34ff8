#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "probe/ParallelRuns.h"
#include "probe/Probe.h"

namespace inkguard {

// How often careless strokes win one level.
struct LevelDifficulty {
    int level = 0;
    int wins = 0;
    int played = 0;
    double Share() const { return played > 0 ? static_cast<double>(wins) / played : 0.0; }
};

// Plays `strokesPerLevel` seeded random strokes (MakeRandomStroke) on every level to its
// judgement, on `jobs` processes, and prints per level the share that wins, then the trend:
// the rank correlation of level and share (negative when later levels are harder) and the
// levels that are much easier than the ones before them. `progress`, when given, shows a bar
// (for a terminal). The same options and count give the same table on every run.
std::vector<LevelDifficulty> MeasureDifficulty(const ProbeOptions& options, int strokesPerLevel,
                                               std::ostream& out, std::ostream* progress,
                                               unsigned jobs = DefaultJobs());

// Draws the shares as a bar chart PNG with the game's renderer (fonts from the assets folder
// of `options`). An error text, empty on success.
std::string DrawDifficultyPlot(const std::vector<LevelDifficulty>& levels, int strokesPerLevel,
                               const std::filesystem::path& assetsRoot,
                               const std::filesystem::path& file);

}  // namespace inkguard
