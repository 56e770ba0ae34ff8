// The bomb: drops on release, explodes once on the hero or an enemy and on nothing else.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/hazards/Bomb.h"
#include "hazards/HazardStage.h"

namespace {

using inkguard::STATE;
using testing_support::HazardStage;

// A level whose stage holds a bomb, which the lookups below depend on.
constexpr int kBombLevel = 4;

class BombTest : public HazardStage {
protected:
    void SetUp() override { StartAt(kBombLevel); }
    // Looked up on every call rather than kept, so after a reload bomb() and body() reach the new
    // stage's bomb and not a destroyed one.
    inkguard::Bomb& bomb() { return Find<inkguard::Bomb>(); }
    engine::PhysicsBody& body() {
        return *bomb().sceneObject().GetComponent<engine::PhysicsBody>();
    }
};

// Who touches the bomb, in which round state, and whether it goes off.
struct TouchCase {
    const char* name;
    const char* tag;
    STATE state;
    bool explodes;

    friend void PrintTo(const TouchCase& row, std::ostream* out) { *out << row.name; }
};

// Uses WithParamInterface instead of TestWithParam because BombTest already brings in the gtest
// base class, which must not be inherited twice.
class BombTouchTable : public BombTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(BombTouchTable, ExplodesOnceOnTheHeroOrAnEnemyWhileTheRoundFalls) {
    const TouchCase& row = GetParam();
    // The state is written directly and no tick runs before the touches, so the outcome depends on
    // the tag and state of the row and not on the bomb's fall.
    game().m_state = row.state;
    Touch(bomb(), row.tag);
    // The second touch shows that an exploded bomb does not go off again: the counts below must
    // stay at 1.
    Touch(bomb(), row.tag);
    EXPECT_EQ(CountSfx("Bomb"), row.explodes ? 1 : 0);
    EXPECT_EQ(CountEvents("explosion", "Bomb"), row.explodes ? 1 : 0);
    EXPECT_EQ(bomb().HazardState(), row.explodes ? "explosion" : "idle");
    const auto* circle = bomb().sceneObject().GetComponent<engine::CircleCollider>();
    const auto* cap = bomb().sceneObject().GetComponent<engine::PolygonCollider>();
    // A collider is solid when it is enabled and not a trigger. After the explosion either change
    // is accepted, but both shapes must have stopped being solid.
    EXPECT_EQ(circle->enabled() && !circle->isTrigger(), !row.explodes);
    EXPECT_EQ(cap->enabled() && !cap->isTrigger(), !row.explodes);
}

// Each row that must not explode breaks just one condition: the line, wall and rock have the right
// state but the wrong tag, the others the right tag but the wrong state.
INSTANTIATE_TEST_SUITE_P(
    Bomb, BombTouchTable,
    ::testing::Values(TouchCase{"PlayerFalling", "Player", STATE::FALLING, true},
                      TouchCase{"EnemyFalling", "Enemy", STATE::FALLING, true},
                      TouchCase{"LineFalling", "ObjectDraw", STATE::FALLING, false},
                      TouchCase{"WallFalling", "Wall", STATE::FALLING, false},
                      TouchCase{"RockFalling", "Rock", STATE::FALLING, false},
                      TouchCase{"PlayerWhileDrawing", "Player", STATE::WAITINGDRAW, false},
                      TouchCase{"EnemyWhileDrawing", "Enemy", STATE::WAITINGDRAW, false},
                      TouchCase{"PlayerAfterTheRound", "Player", STATE::NONE, false},
                      TouchCase{"PlayerAtTheEnd", "Player", STATE::END, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BombTest, IsHeldWhileThePlayerDrawsAndDropsOnTheReleaseTick) {
    // Any body type but Dynamic will do while the bomb is held.
    probe().Tick(10);
    EXPECT_NE(body().bodyType(), engine::BodyType::Dynamic);
    Release();
    probe().Tick();
    EXPECT_EQ(body().bodyType(), engine::BodyType::Dynamic);
}

TEST_F(BombTest, AnExplodedBombStaysStaticWhileTheRoundStillFalls) {
    Release();
    probe().Tick();
    Touch(bomb(), "Player");
    // These ticks give the drop on release a chance to make the body Dynamic again, which must not
    // happen once the bomb has exploded.
    probe().Tick(5);
    EXPECT_EQ(body().bodyType(), engine::BodyType::Static);
}

TEST_F(BombTest, AnEmptyTapDropsItOnTheHeroWhereItExplodesOnceAndKillsByBlast) {
    Release();
    // 120 ticks are two seconds, less than the 3.5 s a win takes, so reaching NONE in this time
    // means the hero was lost.
    ASSERT_TRUE(probe().RunStep({{"until", "state == NONE"}, {"max", 120}}));
    EXPECT_EQ(CountSfx("Bomb"), 1);
    EXPECT_EQ(CountEvents("explosion", "Bomb"), 1);
    const std::string hero = probe().Report()["protagonist"]["animation"];
    // Matches the start of the name, so variants of this death pass while other deaths do not.
    EXPECT_EQ(hero.rfind("lose/die_canon", 0), 0u) << hero;
}

TEST_F(BombTest, TakesItsTuningValuesWhenItIsCreated) {
    game().BomMass = 3.5f;
    game().BOMRotationDrap = 0.4f;
    game().m_Gravity = 2.0f;
    // The bomb from SetUp was made with the old values, so the stage is loaded again to create one
    // that reads the new ones.
    game().LoadStage();
    probe().Tick();
    EXPECT_FLOAT_EQ(body().mass(), 3.5f);
    EXPECT_FLOAT_EQ(body().angularDrag(), 0.4f);
    EXPECT_FLOAT_EQ(body().gravityScale(), 2.0f);
}

}  // namespace
