// The rain cloud's drift, sound and drop timer, where its drops start, how drops stop, and that
// they do not fall through the line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"
#include "game/hazards/Cloud.h"
#include "game/hazards/RainDrop.h"
#include "hazards/HazardStage.h"

namespace {

using inkguard::STATE;
using testing_support::HazardStage;

constexpr int kRainLevel = 5;
constexpr float kTick = 1.0f / 60.0f;

class RainTest : public HazardStage {
protected:
    void SetUp() override { StartAt(kRainLevel); }
    inkguard::Cloud& cloud() { return Find<inkguard::Cloud>(); }
    glm::vec3 CloudAt() { return cloud().body->transform().position(); }
    std::vector<inkguard::RainDrop*> Drops() {
        std::vector<inkguard::RainDrop*> drops;
        for (const auto& child : cloud().sceneObject().children()) {
            if (auto* drop = child->GetComponent<inkguard::RainDrop>()) {
                drops.push_back(drop);
            }
        }
        return drops;
    }
    // The cloud stays where it is, so its draws can be scripted around a known x.
    void Becalm() { cloud().moveTarget->transform().SetPosition(CloudAt()); }
};

TEST_F(RainTest, OutsideTheFallingRoundTheCloudNeitherMovesRainsNorSounds) {
    const glm::vec3 before = CloudAt();
    for (STATE state : {STATE::WAITINGDRAW, STATE::NONE, STATE::READY}) {
        game().m_state = state;
        cloud().time = 1.0f;
        probe().Tick();
    }
    EXPECT_EQ(CloudAt(), before);
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(CountSfx("rain"), 0);
    EXPECT_EQ(cloud().HazardState(), "WAITING");
}

TEST_F(RainTest, TheFirstFallingTickSoundsTheRainOnceAndTheCloudClosesAThirdOfDtOfTheGap) {
    const glm::vec3 target = cloud().moveTarget->transform().position();
    Release();
    const glm::vec3 from = CloudAt();
    probe().Tick();
    EXPECT_EQ(CountSfx("rain"), 1);
    const glm::vec3 at = CloudAt();
    EXPECT_NEAR(at.x, from.x + kTick * (target.x - from.x) / 3.0f, 1e-5f);
    EXPECT_NEAR(at.y, from.y + kTick * (target.y - from.y) / 3.0f, 1e-5f);
    probe().Tick(30);
    EXPECT_EQ(CountSfx("rain"), 1);
    EXPECT_EQ(cloud().HazardState(), "RAINING");
}

// The drop timer on one falling tick: the time it held, whether a drop falls, and the time after.
struct TimerCase {
    const char* name;
    float before;
    bool spawns;
    float after;

    friend void PrintTo(const TimerCase& row, std::ostream* out) { *out << row.name; }
};

class CloudTimerTable : public RainTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(CloudTimerTable, SpawnsWhenTheTimeHeldReachesThreeHundredthsAndAddsNothingThatTick) {
    const TimerCase& row = GetParam();
    game().m_state = STATE::FALLING;
    cloud().soundPlaying = true;
    cloud().time = row.before;
    probe().Tick();
    EXPECT_EQ(Drops().size(), row.spawns ? 1u : 0u);
    EXPECT_EQ(CountEvents("spawn", "Cloud"), row.spawns ? 1 : 0);
    EXPECT_FLOAT_EQ(cloud().time, row.after);
}

INSTANTIATE_TEST_SUITE_P(Cloud, CloudTimerTable,
                         ::testing::Values(TimerCase{"Empty", 0.0f, false, kTick},
                                           TimerCase{"JustShort", 0.0299f, false, 0.0299f + kTick},
                                           TimerCase{"Exactly", 0.03f, true, 0.0f},
                                           TimerCase{"Over", 0.05f, true, 0.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RainTest, AtSixtyTicksASecondEveryThirdTickDropsOne) {
    Release();
    probe().Tick(60);
    EXPECT_EQ(Drops().size(), 20u);
}

TEST_F(RainTest, DropsStartWithinTwoUnitsOfTheCloudAtItsHeightBehindItSlidingLeft) {
    Becalm();
    const glm::vec3 at = CloudAt();
    game().m_state = STATE::FALLING;
    cloud().soundPlaying = true;
    const std::vector<float> draws = {at.x - 2.0f, at.x + 2.0f, at.x + 0.7f};
    engine::World::Current().random().ScriptFloats({draws[0], draws[1], draws[2]});
    for (std::size_t i = 0; i < draws.size(); ++i) {
        cloud().time = 0.03f;
        probe().Tick();
        const auto drops = Drops();
        ASSERT_EQ(drops.size(), i + 1);
        const engine::SceneObject& drop = drops.back()->sceneObject();
        EXPECT_EQ(drop.transform().position(), glm::vec3(draws[i], at.y, -1.0f));
        EXPECT_EQ(drop.GetComponent<engine::PhysicsBody>()->velocity(), glm::vec2(-4.0f, 0.0f));
    }
}

// What a drop lands on, by name, and whether it stops dead.
struct LandingCase {
    const char* name;
    const char* otherName;
    bool stops;

    friend void PrintTo(const LandingCase& row, std::ostream* out) { *out << row.name; }
};

class DropLandingTable : public RainTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(DropLandingTable, StopsOnlyOnANameHoldingLowerCaseRain) {
    const LandingCase& row = GetParam();
    game().m_state = STATE::FALLING;
    cloud().soundPlaying = true;
    cloud().time = 0.03f;
    probe().Tick();
    ASSERT_EQ(Drops().size(), 1u);
    inkguard::RainDrop& drop = *Drops().front();
    auto& body = *drop.sceneObject().GetComponent<engine::PhysicsBody>();
    body.SetVelocity({-4.0f, -3.0f});
    Touch(drop, "Rain", row.otherName);
    EXPECT_EQ(body.velocity() == glm::vec2(0.0f), row.stops);
    EXPECT_EQ(drop.HazardState(), row.stops ? "STOPPED" : "FALLING");
}

INSTANTIATE_TEST_SUITE_P(Drop, DropLandingTable,
                         ::testing::Values(LandingCase{"AnotherDrop", "raindrop", true},
                                           LandingCase{"InsideAWord", "drain", true},
                                           LandingCase{"CapitalOnly", "Rain", false},
                                           LandingCase{"Shouted", "RAIN", false},
                                           LandingCase{"TheLine", "Line", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RainTest, DropsTakeTheirTuningValues) {
    game().RainMass = 2.5f;
    game().m_Gravity = 1.5f;
    Release();
    probe().Tick(3);
    ASSERT_FALSE(Drops().empty());
    const auto& body = *Drops().front()->sceneObject().GetComponent<engine::PhysicsBody>();
    EXPECT_FLOAT_EQ(body.mass(), 2.5f);
    EXPECT_FLOAT_EQ(body.gravityScale(), 1.5f);
}

// A roof over the hero as a player's finger draws it: legs on the ground, and a top whose
// points are moved up and down by `shake` in turn. Only a ruler draws it straight, and a line
// that is not straight is held together from many small pieces.
nlohmann::json Roof(float shake) {
    nlohmann::json stroke = nlohmann::json::array();
    for (int i = 0; i <= 8; ++i) {
        stroke.push_back({-1.3f, -5.85f + 0.319f * static_cast<float>(i)});
    }
    for (int i = 1; i < 16; ++i) {
        const float y = -3.3f + (i % 2 == 0 ? shake : -shake);
        stroke.push_back({-1.3f + 0.3f * static_cast<float>(i), y});
    }
    for (int i = 0; i <= 8; ++i) {
        stroke.push_back({3.6f, -3.3f - 0.319f * static_cast<float>(i)});
    }
    return stroke;
}

struct RoofCase {
    const char* name;
    float shake;

    friend void PrintTo(const RoofCase& row, std::ostream* out) { *out << row.name; }
};

class RoofTable : public RainTest, public ::testing::WithParamInterface<RoofCase> {};

// Drops land fast; without continuous collision they went through any roof that was not
// perfectly straight, and slid along the ground into the hero's feet.
TEST_P(RoofTable, NoDropGetsUnderTheRoof) {
    probe().RunStep({{"tap", "Canvas/DrawArea"}});
    probe().RunStep({{"stroke", Roof(GetParam().shake)}});
    ASSERT_EQ(game().m_state.get(), STATE::FALLING);
    probe().Tick(180);
    for (const inkguard::RainDrop* drop : Drops()) {
        const glm::vec3 at = drop->transform().position();
        EXPECT_FALSE(at.x > -1.0f && at.x < 3.3f && at.y < -3.7f)
            << "a drop under the roof at (" << at.x << ", " << at.y << ")";
    }
    // It rained all along: the hero was not caught by a drop and the round went on.
    EXPECT_EQ(game().m_state.get(), STATE::FALLING);
    EXPECT_GT(Drops().size(), 50u);
}

INSTANTIATE_TEST_SUITE_P(Drop, RoofTable,
                         ::testing::Values(RoofCase{"Ruled", 0.0f}, RoofCase{"Steady", 0.02f},
                                           RoofCase{"Shaky", 0.1f}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
