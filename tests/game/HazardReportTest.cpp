// Hazards as the probe's report and trace show them, whatever their type.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/hazards/SpikeBall.h"
#include "support/GameProbe.h"

namespace {

using testing_support::GameTest;

// Checks what the probe tells about hazards, first for the rock of level 1 and then for a hazard
// added by hand. The report is a snapshot, so the first test takes one before and one after the
// stroke and compares them.
class HazardReportTest : public GameTest {};

TEST_F(HazardReportTest, TheRockIsReportedHeldThenFallingOnceTheLineIsReleased) {
    inkguard::ProbeOptions options;
    options.level = 1;
    Start(options).Tick(2);
    const nlohmann::json before = probe().Report()["hazards"];
    // The entries are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(before.size(), 1u) << before.dump();
    EXPECT_EQ(before[0]["type"], "Rock");
    EXPECT_EQ(before[0]["path"], "Rock");
    EXPECT_EQ(before[0]["state"], "WAITING");
    EXPECT_NE(before[0]["bodyType"], "Dynamic");

    probe().RunStep({{"tap", "Canvas/DrawArea"}});
    probe().RunStep({{"stroke", {{-2.0, 1.0}, {2.0, 1.0}}}});
    // Two ticks are enough for the rock to turn Dynamic and drop measurably.
    probe().Tick(2);
    const nlohmann::json after = probe().Report()["hazards"];
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["state"], "FALLING");
    EXPECT_EQ(after[0]["bodyType"], "Dynamic");
    EXPECT_LT(after[0]["position"][1].get<float>(), before[0]["position"][1].get<float>());
}

TEST_F(HazardReportTest, AHazardWithoutItsBodyIsNamedInOneWarningAndPlaysOn) {
    Start().Tick(1);
    engine::SceneObject* stage = game().GameplayObject->Child(0);
    ASSERT_NE(stage, nullptr);
    engine::LogCapture log;
    engine::SceneObject::Create("LooseBall", stage).AddComponent<inkguard::SpikeBall>();
    // Two ticks but one warning expected: it must not be repeated on each tick.
    probe().Tick(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(
        log.Contains("SpikeBall on 'LooseBall' has no physics body", engine::LogLevel::Warning));
}

}  // namespace
