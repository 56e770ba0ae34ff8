// Every template and skeleton the game ships loads cleanly: no error and no warning, so a wrong
// tag, a missing required reference or a misspelt field in a new stage or prefab fails here.
// Files are found by listing the folders, so new ones are covered without touching this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/SkeletonCache.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/GameComponents.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = INKGUARD_TEST_ASSETS;

// Resource paths ("Stages/Stage1") of every JSON file below `folder`, in order.
std::vector<std::string> ResourcesIn(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            found.push_back(
                fs::relative(entry.path(), kAssets).replace_extension().generic_string());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The warnings and errors logged, one per line.
std::string Problems(const engine::LogCapture& log) {
    std::string text;
    for (const auto& line : log.Lines()) {
        if (line.level != engine::LogLevel::Info) {
            text += line.text + "\n";
        }
    }
    return text;
}

class ShippedAssetsTest : public ::testing::Test {
protected:
    ShippedAssetsTest() {
        inkguard::RegisterGameComponents();
        engine::Resources::Reset(kAssets);
        engine::SkeletonCache::Clear();
    }
    ~ShippedAssetsTest() override {
        engine::SkeletonCache::Clear();
        engine::Resources::Reset({});
    }
};

TEST_F(ShippedAssetsTest, EveryTemplateLoadsWithoutAWarning) {
    for (const char* folder : {"Scenes", "Stages", "Prefabs"}) {
        const std::vector<std::string> templates = ResourcesIn(folder);
        EXPECT_FALSE(templates.empty()) << "no templates in " << folder;
        for (const std::string& path : templates) {
            engine::LogCapture log;
            EXPECT_NE(engine::Resources::Load(path), nullptr) << path;
            EXPECT_EQ(Problems(log), "") << path;
        }
    }
}

TEST_F(ShippedAssetsTest, EverySkeletonLoadsWithoutAWarning) {
    const std::vector<std::string> skeletons = ResourcesIn("Skeletons");
    EXPECT_FALSE(skeletons.empty());
    for (const std::string& path : skeletons) {
        const std::string name = fs::relative(path, "Skeletons").generic_string();
        engine::LogCapture log;
        EXPECT_NE(engine::SkeletonCache::Load(name), nullptr) << path;
        EXPECT_EQ(Problems(log), "") << path;
    }
}

}  // namespace
