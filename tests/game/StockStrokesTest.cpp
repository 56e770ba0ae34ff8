// No stroke a player tries first (a flat roof over the hero, a box around him, a wall on one
// side) wins more than a handful of the shipped levels: each level wants its own trick.
#include <gtest/gtest.h>

#include <sstream>

#include "probe/StockStrokes.h"

namespace {

constexpr int kHandful = 5;

TEST(StockStrokes, NoStockShapeWinsMoreThanAHandfulOfLevels) {
    inkguard::ProbeOptions options;
    options.assetsRoot = INKGUARD_TEST_ASSETS;
    std::ostringstream table;
    const std::vector<inkguard::StockResult> results = inkguard::SurveyStockStrokes(options, table);
    ASSERT_EQ(results.size(), 50U) << table.str();
    for (inkguard::StockFamily family :
         {inkguard::StockFamily::Roof, inkguard::StockFamily::Box, inkguard::StockFamily::Wall}) {
        int won = 0;
        for (const inkguard::StockResult& result : results) {
            won += result.WonBy(family) ? 1 : 0;
        }
        EXPECT_LE(won, kHandful) << inkguard::StockFamilyName(family) << "\n" << table.str();
    }
}

}  // namespace
