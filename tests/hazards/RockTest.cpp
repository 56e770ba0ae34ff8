// The rock and the spike ball: tuning values, and the rock's rumble as it starts to fall.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsBody.h"
#include "game/hazards/CheckCollition.h"
#include "game/hazards/SpikeBall.h"
#include "hazards/HazardStage.h"

namespace {

using testing_support::HazardStage;

class RockTest : public HazardStage {
protected:
    engine::PhysicsBody& BodyOf(engine::Behaviour& hazard) {
        return *hazard.sceneObject().GetComponent<engine::PhysicsBody>();
    }
};

TEST_F(RockTest, RumblesOnTheFirstFallingTickEvenIfItNeverHitsAnything) {
    StartAt(1);
    auto& rock = Find<inkguard::CheckCollition>();
    // Out of everyone's way: the sound marks the start of the fall, not an impact.
    rock.transform().SetPosition({20.0f, 6.0f, 0.0f});
    probe().Tick(20);
    EXPECT_EQ(CountSfx("rock"), 0);
    Release();
    probe().Tick();
    EXPECT_EQ(CountSfx("rock"), 1);
    EXPECT_EQ(BodyOf(rock).bodyType(), engine::BodyType::Dynamic);
    probe().Tick(60);
    EXPECT_EQ(CountSfx("rock"), 1);
}

TEST_F(RockTest, TheRockAndTheSpikeBallTakeTheirTuningValuesWhenCreated) {
    StartAt(3);
    game().RockMass = 7.0f;
    game().SpikeMass = 9.0f;
    game().m_Gravity = 2.5f;
    game().LoadStage();
    probe().Tick();
    engine::PhysicsBody& rock = BodyOf(Find<inkguard::CheckCollition>());
    engine::PhysicsBody& spikes = BodyOf(Find<inkguard::SpikeBall>());
    EXPECT_FLOAT_EQ(rock.mass(), 7.0f);
    EXPECT_FLOAT_EQ(spikes.mass(), 9.0f);
    EXPECT_FLOAT_EQ(rock.gravityScale(), 2.5f);
    EXPECT_FLOAT_EQ(spikes.gravityScale(), 2.5f);
}

}  // namespace
