// The ground chasers in their own stages: what starts them, what kills them and how, where
// they attack, and the killer's knife.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/anim/SkeletalAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/hazards/Car.h"
#include "game/hazards/Killer.h"
#include "game/hazards/Wolf.h"
#include "hazards/HazardStage.h"

namespace {

using inkguard::STATE;

// Puts the car, the killer and the wolf into chosen states and checks the state, animation and
// effects that follow from a touch or from a tick. A test loads the stage, writes the round state
// and the chaser's state field, then hands a contact straight to the behaviour or lets the world
// run, and reads the result by name through HazardState(). The stage numbers here also select the
// chaser in the tables, which branch on the row's level. Loading comes first, since the chaser
// belongs to the loaded stage, and random draws must be scripted before the touch and tick that
// use them.
constexpr int kCarStage = 7;
constexpr int kKillerStage = 8;
constexpr int kWolfStage = 9;

// A chaser's stage, loaded and settled: the chaser waits with its idle animation while the
// player draws.
class ChaserTest : public testing_support::HazardStage {
protected:
    void Load(int level) { StartAt(level, 3); }
    template <typename T>
    T& chaser() {
        return Find<T>();
    }
    // What the chaser plays on its track 1.
    std::string Track1(const engine::Behaviour& behaviour) {
        // The behaviour must sit on the object that carries the animator, as the lookup is not
        // checked for null.
        return behaviour.sceneObject().GetComponent<engine::SkeletalAnimator>()->CurrentName(1);
    }
    // A touch from the side, as a chaser runs into things.
    static void Touch(engine::Behaviour& behaviour, const std::string& tag) {
        // This overload hides the base class's Touch, so the call has to be qualified; an
        // unqualified one would find just the two-argument version and not compile. The direction
        // (1, 0) is purely horizontal.
        HazardStage::Touch(behaviour, tag, "Other", {1.0f, 0.0f});
    }
    // The chaser's body frozen, so only the state machine moves it between ticks.
    void Freeze(const engine::Behaviour& behaviour) {
        behaviour.sceneObject().GetComponent<engine::PhysicsBody>()->SetBodyType(
            engine::BodyType::Static);
    }
    // Looks at direct children only and skips inactive ones, so an effect that is present but
    // switched off does not count as showing.
    int ActiveChildren(const engine::SceneObject& parent, const std::string& name) {
        int count = 0;
        for (const auto& child : parent.children()) {
            count += child->activeSelf() && child->name == name ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ChaserTest, EveryChaserSettlesWaitingWithItsIdleAnimation) {
    // The chaser is looked up again after each load instead of being held in a reference, because
    // the next load brings in another stage.
    Load(kCarStage);
    EXPECT_EQ(chaser<inkguard::Car>().HazardState(), "WAITING");
    EXPECT_EQ(Track1(chaser<inkguard::Car>()), "idle");
    Load(kKillerStage);
    EXPECT_EQ(chaser<inkguard::Killer>().HazardState(), "WAITING");
    EXPECT_EQ(Track1(chaser<inkguard::Killer>()), "idle");
    Load(kWolfStage);
    EXPECT_EQ(chaser<inkguard::Wolf>().HazardState(), "WAITING");
    EXPECT_EQ(Track1(chaser<inkguard::Wolf>()), "idle");
}

// One row of the start and death table: which chaser, in which state, touched by what, while
// the round is in which state, and the state it is in right after.
struct TouchCase {
    const char* name;
    int level;
    const char* state;
    const char* tag;
    STATE round;
    const char* after;
};

// GoogleTest prints a parameter through this operator, so a failure shows the row's name.
std::ostream& operator<<(std::ostream& out, const TouchCase& c) {
    return out << c.name;
}

class ChaserTouchTable : public ChaserTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(ChaserTouchTable, TheTouchGivesTheStateOfTheTable) {
    const TouchCase& row = GetParam();
    Load(row.level);
    // Set after loading, which leaves the round in its drawing phase, and before the touch, which
    // reads it.
    game().m_state = row.round;
    engine::Behaviour* behaviour = nullptr;
    if (row.level == kCarStage) {
        auto& car = chaser<inkguard::Car>();
        // The result is dereferenced without a check, so a row must spell the state just as the
        // enum does, for example RUNING or DIEING.
        car.state = *engine::EnumFromName<inkguard::CAR_STATE>(row.state);
        behaviour = &car;
    } else if (row.level == kKillerStage) {
        auto& killer = chaser<inkguard::Killer>();
        killer.state = *engine::EnumFromName<inkguard::KILLER_STATE>(row.state);
        behaviour = &killer;
    } else {
        auto& wolf = chaser<inkguard::Wolf>();
        wolf.state = *engine::EnumFromName<inkguard::WOLF_STATE>(row.state);
        behaviour = &wolf;
    }
    // No tick follows the touch, so the state read is the one the touch itself set. That is why
    // the rows expect START_RUN and DIE; a tick would already have moved a DIE on to DIEING.
    Touch(*behaviour, row.tag);
    // The cast goes across from Behaviour to the Hazard interface. On a reference it throws if the
    // object is not a Hazard, which fails the test.
    EXPECT_EQ(dynamic_cast<inkguard::Hazard&>(*behaviour).HazardState(), row.after);
}

// Many rows differ from a neighbour in one respect. ObjectTouchDie kills the car while RUNING but
// not while WAITING, a rock kills the killer but not the car, and the same bomb gives the killer
// DIE_BOMB but the wolf a plain DIE. The DIEING rows make sure that a second deadly touch does not
// start the death over.
INSTANTIATE_TEST_SUITE_P(
    Chasers, ChaserTouchTable,
    ::testing::Values(
        TouchCase{"CarStartsOnTheGroundOnceTheRoundFalls", kCarStage, "WAITING", "Wall",
                  STATE::FALLING, "START_RUN"},
        TouchCase{"CarStartsOnTheLine", kCarStage, "WAITING", "ObjectDraw", STATE::FALLING,
                  "START_RUN"},
        TouchCase{"CarIgnoresTheLineWhileItIsDrawn", kCarStage, "WAITING", "ObjectDraw",
                  STATE::WAITINGDRAW, "WAITING"},
        TouchCase{"CarIsNotStartedByTheHero", kCarStage, "WAITING", "Player", STATE::FALLING,
                  "WAITING"},
        TouchCase{"RunningCarDiesOnObjectTouchDie", kCarStage, "RUNING", "ObjectTouchDie",
                  STATE::FALLING, "DIE"},
        TouchCase{"WaitingCarSurvivesObjectTouchDie", kCarStage, "WAITING", "ObjectTouchDie",
                  STATE::FALLING, "WAITING"},
        TouchCase{"RunningCarSurvivesABomb", kCarStage, "RUNING", "Bomb", STATE::FALLING, "RUNING"},
        TouchCase{"RunningCarSurvivesACannonBall", kCarStage, "RUNING", "Cannon", STATE::FALLING,
                  "RUNING"},
        TouchCase{"RunningCarSurvivesARock", kCarStage, "RUNING", "Rock", STATE::FALLING, "RUNING"},
        TouchCase{"KillerStartsOnTheGround", kKillerStage, "WAITING", "Wall", STATE::FALLING,
                  "START_RUN"},
        TouchCase{"KillerIgnoresTheLineWhileItIsDrawn", kKillerStage, "WAITING", "ObjectDraw",
                  STATE::WAITINGDRAW, "WAITING"},
        TouchCase{"WaitingKillerSurvivesARock", kKillerStage, "WAITING", "Rock", STATE::FALLING,
                  "WAITING"},
        TouchCase{"RunningKillerDiesOnARock", kKillerStage, "RUNING", "Rock", STATE::FALLING,
                  "DIE"},
        TouchCase{"AttackingKillerDiesOnACannonBall", kKillerStage, "ATTACKING", "Cannon",
                  STATE::FALLING, "DIE"},
        TouchCase{"RunningKillerDiesOnObjectTouchDie", kKillerStage, "RUNING", "ObjectTouchDie",
                  STATE::FALLING, "DIE"},
        TouchCase{"RunningKillerDiesOfABombItsOwnWay", kKillerStage, "RUNING", "Bomb",
                  STATE::FALLING, "DIE_BOMB"},
        TouchCase{"DyingKillerDoesNotDieAgain", kKillerStage, "DIEING", "Bomb", STATE::FALLING,
                  "DIEING"},
        TouchCase{"RunningKillerIsNotHurtByTheLine", kKillerStage, "RUNING", "ObjectDraw",
                  STATE::FALLING, "RUNING"},
        TouchCase{"WolfStartsOnTheLine", kWolfStage, "WAITING", "ObjectDraw", STATE::FALLING,
                  "START_RUN"},
        TouchCase{"WolfIgnoresTheGroundBeforeTheRoundFalls", kWolfStage, "WAITING", "Wall",
                  STATE::WAITINGDRAW, "WAITING"},
        TouchCase{"WaitingWolfSurvivesABomb", kWolfStage, "WAITING", "Bomb", STATE::FALLING,
                  "WAITING"},
        TouchCase{"RunningWolfDiesOfABombLikeAnyDeath", kWolfStage, "RUNING", "Bomb",
                  STATE::FALLING, "DIE"},
        TouchCase{"AttackingWolfDiesOnARock", kWolfStage, "ATTACKING", "Rock", STATE::FALLING,
                  "DIE"},
        TouchCase{"DyingWolfDoesNotDieAgain", kWolfStage, "DIEING", "Rock", STATE::FALLING,
                  "DIEING"}),
    [](const auto& param) { return std::string(param.param.name); });

// One row of the death-effect table: what kills the chaser, the two draws (explosion, then
// death animation) and what shows.
struct DeathCase {
    const char* name;
    int level;
    const char* tag;
    // Scripted only in rows with an explosion; in the blood rows it has no effect.
    int drawEffect;
    // Up to 4 gives the first death animation and from 5 the second, which is why the killer's
    // rock rows use exactly 4 and 5.
    int drawDeath;
    const char* animation;
    const char* explosion;  // null: blood instead
};

std::ostream& operator<<(std::ostream& out, const DeathCase& c) {
    return out << c.name;
}

class ChaserDeathTable : public ChaserTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(ChaserDeathTable, TheDeathPlaysItsAnimationAndShowsItsEffect) {
    const DeathCase& row = GetParam();
    Load(row.level);
    game().m_state = STATE::FALLING;
    engine::Behaviour* behaviour = nullptr;
    if (row.level == kKillerStage) {
        // A waiting chaser survives these touches, so it has to be running to die of them.
        chaser<inkguard::Killer>().state = inkguard::KILLER_STATE::RUNING;
        behaviour = &chaser<inkguard::Killer>();
    } else {
        chaser<inkguard::Wolf>().state = inkguard::WOLF_STATE::RUNING;
        behaviour = &chaser<inkguard::Wolf>();
    }
    // Keeps physics from carrying the body away during the tick, so the blast's x can be compared
    // with the chaser's afterwards.
    Freeze(*behaviour);
    if (row.explosion) {
        // The values are handed out in this order, the effect first. The wolf's bomb row, 0 then
        // 9, proves it: it expects exp_2 with die2, while the reverse order would give exp_3 with
        // die.
        engine::World::Current().random().Script({row.drawEffect, row.drawDeath});
    } else {
        // Blood takes no draw, so one value is scripted. Putting the row's drawEffect of 0 in
        // front would feed it to the animation and turn the expected die_2 into die_1.
        engine::World::Current().random().Script(row.drawDeath);
    }
    Touch(*behaviour, row.tag);
    // The touch only marks the chaser as dying. This tick plays the animation, shows the effect
    // and moves the state on to DIEING.
    probe().Tick();
    EXPECT_EQ(Track1(*behaviour), row.animation);
    EXPECT_EQ(dynamic_cast<inkguard::Hazard&>(*behaviour).HazardState(), "DIEING");
    const engine::SceneObject& chaserObject = behaviour->sceneObject();
    if (row.explosion) {
        const engine::SceneObject* blast = nullptr;
        // The blast is a sibling of the chaser, under the same parent, while blood is a child of
        // the chaser itself; the two counts below search accordingly.
        for (const auto& child : chaserObject.parent()->children()) {
            if (child->activeSelf() && child->name == "Explosion") {
                blast = child.get();
            }
        }
        // Stops the test here, since the checks below dereference the blast.
        ASSERT_NE(blast, nullptr);
        // The blast is expected at depth -1, while its x is taken from the chaser.
        EXPECT_FLOAT_EQ(blast->transform().position().z, -1.0f);
        EXPECT_FLOAT_EQ(blast->transform().position().x, chaserObject.transform().position().x);
        // The explosion plays on track 0, unlike the chasers, whose animations are read from track
        // 1.
        EXPECT_EQ(blast->GetComponent<engine::SkeletalAnimator>()->CurrentName(0), row.explosion);
        EXPECT_EQ(ActiveChildren(chaserObject, "Blood"), 0);
    } else {
        EXPECT_EQ(ActiveChildren(chaserObject, "Blood"), 1);
        EXPECT_EQ(ActiveChildren(*chaserObject.parent(), "Explosion"), 0);
    }
}

// The killer's rows sit on both sides of the split between 4 and 5, in the death draw for the rock
// and in the effect draw for the bomb. The killer has its own animations for being blown up,
// whereas the wolf dies of a bomb with die2, one of its ordinary deaths.
INSTANTIATE_TEST_SUITE_P(
    Chasers, ChaserDeathTable,
    ::testing::Values(
        DeathCase{"KillerStruckByARockFallsLowHalf", kKillerStage, "Rock", 0, 4, "die_1", nullptr},
        DeathCase{"KillerStruckByARockFallsHighHalf", kKillerStage, "Rock", 0, 5, "die_2", nullptr},
        DeathCase{"KillerBlownUpLowHalf", kKillerStage, "Bomb", 4, 0, "die_boom", "exp_2"},
        DeathCase{"KillerBlownUpHighHalf", kKillerStage, "Bomb", 5, 9, "die_boom2", "exp_3"},
        DeathCase{"WolfStruckByAnObjectTouchDie", kWolfStage, "ObjectTouchDie", 0, 4, "die",
                  nullptr},
        DeathCase{"WolfBlownUpPlaysAnOrdinaryDeath", kWolfStage, "Bomb", 0, 9, "die2", "exp_2"}),
    [](const auto& param) { return std::string(param.param.name); });

// One row of the reach table: which chaser, and where its target lies from it.
struct ReachCase {
    const char* name;
    int level;
    // Runs from the chaser to its target, so a negative x puts the target on the other side.
    glm::vec3 offset;
    bool attacks;
};

std::ostream& operator<<(std::ostream& out, const ReachCase& c) {
    return out << c.name;
}

class ChaserReachTable : public ChaserTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ChaserReachTable, ItAttacksWithinItsDistanceMeasuredInThePlane) {
    const ReachCase& row = GetParam();
    Load(row.level);
    game().m_state = STATE::FALLING;
    // A bare object replaces the stage's own target, so the distance can be set to the hundredth.
    engine::SceneObject& mark = engine::SceneObject::Create("Mark", &stage());
    engine::Behaviour* behaviour = nullptr;
    if (row.level == kKillerStage) {
        auto& killer = chaser<inkguard::Killer>();
        killer.state = inkguard::KILLER_STATE::RUNING;
        killer.targetPos = &mark;
        behaviour = &killer;
    } else {
        auto& wolf = chaser<inkguard::Wolf>();
        wolf.state = inkguard::WOLF_STATE::RUNING;
        wolf.targetPos = &mark;
        behaviour = &wolf;
    }
    // A running body would move during the tick, and a shift of a hundredth is enough to change
    // the result of the rows at the limit.
    Freeze(*behaviour);
    // Positions whose differences are exact in floats.
    behaviour->transform().SetPosition({0.5f, -6.0f, 0.0f});
    mark.transform().SetPosition(glm::vec3(0.5f, -6.0f, 0.0f) + row.offset);
    // Exactly one tick: it takes RUNING to ATTACK, and a further one would go on to ATTACKING and
    // miss the expected name.
    probe().Tick();
    const std::string state = dynamic_cast<inkguard::Hazard&>(*behaviour).HazardState();
    EXPECT_EQ(state, row.attacks ? "ATTACK" : "RUNING");
}

INSTANTIATE_TEST_SUITE_P(
    Chasers, ChaserReachTable,
    ::testing::Values(
        ReachCase{"KillerAtExactly2_7Attacks", kKillerStage, {2.7f, 0.0f, 0.0f}, true},
        ReachCase{"KillerJustBeyond2_7Runs", kKillerStage, {2.71f, 0.0f, 0.0f}, false},
        ReachCase{"KillerBehindItAttacksToo", kKillerStage, {-2.5f, 0.0f, 0.0f}, true},
        ReachCase{"KillerMeasuresUpAndDown", kKillerStage, {0.0f, 2.75f, 0.0f}, false},
        ReachCase{"KillerIgnoresDepth", kKillerStage, {2.0f, 0.0f, 8.0f}, true},
        ReachCase{"WolfAtExactly2_5Attacks", kWolfStage, {2.5f, 0.0f, 0.0f}, true},
        ReachCase{"WolfJustBeyond2_5Runs", kWolfStage, {2.51f, 0.0f, 0.0f}, false},
        ReachCase{"WolfIgnoresDepth", kWolfStage, {1.5f, 2.0f, -9.0f}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ChaserTest, AKillerWithinReachAttacksEvenAsTheRoundEnds) {
    Load(kKillerStage);
    auto& killer = chaser<inkguard::Killer>();
    killer.state = inkguard::KILLER_STATE::RUNING;
    Freeze(killer);
    // One unit to the side of the target, well inside the killer's 2.7.
    killer.transform().SetPosition(killer.targetPos->transform().position() +
                                   glm::vec3(1.0f, 0.0f, 0.0f));
    // The end of the round would normally send a running chaser back to WAITING. Expecting ATTACK
    // after one tick fixes the priority: reach is decided before the round's end.
    game().m_state = STATE::NONE;
    probe().Tick();
    EXPECT_EQ(killer.HazardState(), "ATTACK");
}

TEST_F(ChaserTest, TheKnifeIsArmedATenthOfASecondAfterTheAttackStarts) {
    Load(kKillerStage);
    game().m_state = STATE::FALLING;
    auto& killer = chaser<inkguard::Killer>();
    const auto* blade = killer.knife->GetComponent<engine::PolygonCollider>();
    // The blade has to start disabled, or finding it enabled later would say nothing about the
    // attack.
    ASSERT_FALSE(blade->enabled());
    killer.state = inkguard::KILLER_STATE::ATTACK;
    // This tick turns ATTACK into ATTACKING, and the delay before the knife is armed is counted
    // from it.
    probe().Tick();
    ASSERT_EQ(killer.HazardState(), "ATTACKING");
    // Either of the two sounds may be picked, so their sum is checked: exactly one has played.
    EXPECT_EQ(CountSfx("killer1") + CountSfx("killer2"), 1);
    EXPECT_EQ(Events("attack").size(), 1u);
    // Six ticks would land on 0.1 s itself, where rounding could decide the outcome, so the blade
    // is looked at after five and after seven.
    probe().Tick(5);  // 0.083 s
    EXPECT_FALSE(blade->enabled());
    probe().Tick(2);  // 0.117 s
    EXPECT_TRUE(blade->enabled());
    // A further second shows that the blade does not switch itself off again.
    probe().Tick(60);
    EXPECT_TRUE(blade->enabled());
}

TEST_F(ChaserTest, TheKillerTurnsOnlyOnTriggersNamedExactlyRightOrLeft) {
    Load(kKillerStage);
    auto& killer = chaser<inkguard::Killer>();
    // Builds a loose object with the given name and passes its collider to the killer directly,
    // with no physics step. Calling through the Behaviour reference means access to the handler is
    // judged by the base class, whatever Killer declares.
    auto trigger = [&](const char* name) {
        auto other = engine::SceneObject::CreateDetached(name);
        engine::Behaviour& handler = killer;
        handler.OnTriggerEnter(other->AddComponent<engine::BoxCollider>());
    };
    // Each wrong spelling is tried while the killer moves the other way, so a match that ignored
    // case would show: "Right" would turn LEFT into RIGHT, and "LEFT" below would turn RIGHT into
    // LEFT.
    trigger("Right");
    EXPECT_EQ(killer.m_move, inkguard::KILLER_MOVE::LEFT);
    trigger("right");
    EXPECT_EQ(killer.m_move, inkguard::KILLER_MOVE::RIGHT);
    // Mirrored: its x axis points left in the world.
    EXPECT_LT(killer.transform().LocalToWorld()[0][0], 0.0f);
    trigger("LEFT");
    EXPECT_EQ(killer.m_move, inkguard::KILLER_MOVE::RIGHT);
    trigger("left");
    EXPECT_EQ(killer.m_move, inkguard::KILLER_MOVE::LEFT);
    EXPECT_GT(killer.transform().LocalToWorld()[0][0], 0.0f);
}

TEST_F(ChaserTest, ARunningChaserKeepsItsSpeedAndFallsBackToWaitingWhenTheRoundEnds) {
    Load(kCarStage);
    // The round is brought on through input here, with no state written by hand, so the car has to
    // get from WAITING to RUNING by itself.
    probe().RunStep({{"tap", "Canvas/DrawArea"}});
    probe().RunStep({{"tap", "Canvas/DrawArea"}});
    probe().Tick(10);
    auto& car = chaser<inkguard::Car>();
    ASSERT_EQ(car.HazardState(), "RUNING");
    EXPECT_EQ(CountSfx("car"), 1);
    EXPECT_EQ(Track1(car), "run");
    const auto* body = car.sceneObject().GetComponent<engine::PhysicsBody>();
    EXPECT_NEAR(body->velocity().x, game().CarVelocity, 1e-3);  // it faces right
    game().m_state = STATE::NONE;
    // A few ticks for the state machine to notice the end of the round and settle.
    probe().Tick(3);
    EXPECT_EQ(car.HazardState(), "WAITING");
    // Back in WAITING the body is static, so the car stands still instead of rolling on with its
    // last speed.
    EXPECT_EQ(body->bodyType(), engine::BodyType::Static);
}

TEST_F(ChaserTest, AChaserWithoutItsTargetIsNamedInOneWarningAndNeverAttacks) {
    Load(kWolfStage);
    game().m_state = STATE::FALLING;
    auto& wolf = chaser<inkguard::Wolf>();
    // Cleared before the first tick in RUNING, so every search for the target meets the null.
    wolf.targetPos = nullptr;
    wolf.state = inkguard::WOLF_STATE::RUNING;
    engine::LogCapture log;
    // Thirty ticks in RUNING give the warning plenty of chances to repeat; the count of one below
    // shows that it is not written per tick.
    probe().Tick(30);
    EXPECT_EQ(wolf.HazardState(), "RUNING");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Wolf on 'Wolf' has no targetPos", engine::LogLevel::Warning));
}

TEST_F(ChaserTest, AKillerWithoutItsKnifeAttacksWithOneWarning) {
    Load(kKillerStage);
    game().m_state = STATE::FALLING;
    auto& killer = chaser<inkguard::Killer>();
    killer.knife = nullptr;
    killer.state = inkguard::KILLER_STATE::ATTACK;
    engine::LogCapture log;
    // Long enough to pass the tenth of a second, six ticks, after which the knife would be armed,
    // so the missing knife has to be dealt with and not just left unreached.
    probe().Tick(30);
    EXPECT_EQ(killer.HazardState(), "ATTACKING");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Killer on 'Killer' has no knife", engine::LogLevel::Warning));
}

}  // namespace
