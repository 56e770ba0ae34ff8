#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "probe/ParallelRuns.h"
#include "probe/Probe.h"

namespace inkguard {

// The strokes a player tries first on any level: a flat roof over the hero, a box around the
// hero and a wall on one side, each in a few sizes. A level one of them wins does not need its
// trick.
enum class StockFamily { Roof, Box, Wall };

struct StockStroke {
    StockFamily family = StockFamily::Roof;
    std::string name;
    std::vector<glm::vec2> points;
};

std::string_view StockFamilyName(StockFamily family);

// Every stock stroke for a hero whose feet are at `feet`, in a fixed order.
std::vector<StockStroke> StockStrokesAround(glm::vec2 feet);

// Which stock strokes win one level.
struct StockResult {
    int level = 0;
    std::vector<std::string> won;
    bool WonBy(StockFamily family) const;
};

// Plays every stock stroke on every level on `jobs` processes, prints per level the ones that
// win, then per family the number of levels it wins.
std::vector<StockResult> SurveyStockStrokes(const ProbeOptions& options, std::ostream& out,
                                            unsigned jobs = DefaultJobs());

}  // namespace inkguard
