// Every shipped level is won by its own hint, and an empty tap is not a solution.
#include <gtest/gtest.h>

#include <sstream>

#include "probe/LevelCheck.h"

namespace {

TEST(LevelCheck, EveryShippedHintWinsAndAnEmptyTapLoses) {
    inkguard::ProbeOptions options;
    options.assetsRoot = INKGUARD_TEST_ASSETS;
    std::ostringstream table;
    EXPECT_TRUE(inkguard::CheckLevels(options, table)) << table.str();
    std::istringstream lines(table.str());
    std::string line;
    std::getline(lines, line);
    int levels = 0;
    while (std::getline(lines, line) && line.find("levels checked") == std::string::npos) {
        ++levels;
        EXPECT_NE(line.find("won"), std::string::npos) << line;
        EXPECT_NE(line.find("lost"), std::string::npos) << "an empty tap must lose: " << line;
    }
    EXPECT_EQ(levels, 50);
}

}  // namespace
