// The fifty shipped stages as the game loads them: each one is there, loads without a warning,
// puts its hero under its spot, carries a drawable hint and a line to draw; and the game as a
// whole uses every hazard and every footing in several levels.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/resources/EnumNames.h"
#include "game/Character.h"
#include "game/DrawLine2D.h"
#include "game/GameControler.h"
#include "game/Stage.h"
#include "probe/LevelRun.h"
#include "support/GameProbe.h"

namespace {

using testing_support::GameTest;

constexpr int kLevels = 50;

// Every level logs this once per line object, as the line's renderer is made at run time.
constexpr const char* kExpectedWarning =
    "DrawLine: Line Renderer not assigned, Adding and Using default Line Renderer.";

class ShippedStagesTest : public GameTest {
protected:
    inkguard::Stage* StartLevel(int level) {
        inkguard::ProbeOptions options;
        options.level = level;
        Start(options).Tick();
        engine::SceneObject* root = game().GameplayObject.Get();
        engine::SceneObject* stage = root ? root->Child(0) : nullptr;
        return stage ? stage->GetComponent<inkguard::Stage>() : nullptr;
    }
    std::string Problems() const {
        std::string text;
        for (const char* kind : {"warning", "error"}) {
            for (const auto& event : Events(kind)) {
                const std::string message = event.value("value", event.dump());
                if (message != kExpectedWarning) {
                    text += message + "\n";
                }
            }
        }
        return text;
    }
};

TEST_F(ShippedStagesTest, EveryLevelHasItsStageHeroHintAndLine) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        inkguard::Stage* stage = StartLevel(level);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->sceneObject().name, "Stage" + std::to_string(level));
        EXPECT_EQ(Problems(), "");
        ASSERT_TRUE(stage->m_charactorParrent);
        EXPECT_NE(stage->m_charactorParrent->GetComponentInChildren<inkguard::Character>(), nullptr)
            << "the hero stands on its spot";
        ASSERT_TRUE(stage->hint);
        EXPECT_GE(inkguard::HintPoints(game()).size(), 2U);
        EXPECT_NE(stage->sceneObject().GetComponentInChildren<inkguard::DrawLine2D>(), nullptr);
    }
}

TEST_F(ShippedStagesTest, EveryHazardAndFootingAppearsInAtLeastThreeLevels) {
    std::map<std::string, std::set<int>> hazards;
    std::map<std::string, std::set<int>> footings;
    for (int level = 1; level <= kLevels; ++level) {
        const inkguard::Stage* stage = StartLevel(level);
        ASSERT_NE(stage, nullptr) << level;
        footings[std::string(engine::EnumName(stage->CharStatus))].insert(level);
        const nlohmann::json report = probe().Report();
        for (const auto& hazard : report["hazards"]) {
            hazards[hazard["type"].get<std::string>()].insert(level);
        }
    }
    for (const char* kind : {"Bomb", "Cloud", "SpikeBall", "Rock", "Cannon", "Car", "Killer",
                             "Wolf", "Mafia", "Helicoper"}) {
        EXPECT_GE(hazards[kind].size(), 3U) << kind;
    }
    for (const char* footing : {"NORMAL", "ON_WALL", "ON_SLIDE", "BALLOON"}) {
        EXPECT_GE(footings[footing].size(), 3U) << footing;
    }
}

}  // namespace
