// The spike ball on a hinged arm (stage 13): held up by its slab until the round, then swung on
// the arm's circle into the hero.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/Joint.h"
#include "game/hazards/SpikeBall.h"
#include "hazards/HazardStage.h"

namespace {

using testing_support::HazardStage;

constexpr int kSwingLevel = 13;

class SpikeBallSwingTest : public HazardStage {
protected:
    void SetUp() override { StartAt(kSwingLevel); }
    glm::vec2 Ball() { return Find<inkguard::SpikeBall>().transform().position(); }
    glm::vec2 Pivot() { return stage().Find("Arm")->transform().position(); }
};

TEST_F(SpikeBallSwingTest, TheSlabHoldsTheBallStillWhileThePlayerDraws) {
    const glm::vec2 placed = Ball();
    probe().Tick(120);
    EXPECT_NEAR(glm::distance(Ball(), placed), 0.0f, 0.02f);
}

TEST_F(SpikeBallSwingTest, OnReleaseTheBallSwingsOnTheArmsCircleIntoTheHero) {
    const glm::vec2 pivot = Pivot();
    const float arm = glm::distance(Ball(), pivot);
    const float start = Ball().x;
    Release();
    float furthest = start;
    for (int tick = 0; tick < 90; ++tick) {
        probe().Tick();
        EXPECT_NEAR(glm::distance(Ball(), pivot), arm, 0.05f) << "at tick " << tick;
        furthest = std::max(furthest, Ball().x);
    }
    // Past the bottom of the arc, toward the hero by the cliff.
    EXPECT_GT(furthest, pivot.x);
    probe().RunStep({{"until", "state == END"}, {"max", 900}});
    EXPECT_FALSE(game().isWin);
}

}  // namespace
