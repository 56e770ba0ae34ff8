// The helicopter: its shot period boundary, its aim in the plane, its bullets and its sound.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <ostream>
#include <string>

#include "audio/SoundManager.h"
#include "engine/EngineTestSupport.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/resources/Instantiate.h"
#include "game/Character.h"
#include "hazards/ShooterFixture.h"

namespace {

using inkguard::HELICOPTER_STATE;
using shooters_test::ShooterTest;

// Shows a case by its name in failures.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the unnamed namespace
// where the case structs live. The constraint limits it to types that have a name member.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Level 11 released with an empty tap, the helicopter attacking.
class HelicoperTest : public ShooterTest {
protected:
    // Ticks at most five times and stops at the first tick that shows ATTACKING, so little of the
    // shot timer has run. A failed assertion returns from this helper alone; the calling test
    // carries on.
    void Attacking() {
        StartAt(11);
        Release();
        for (int i = 0; i < 5 && helicopter().state != HELICOPTER_STATE::ATTACKING; ++i) {
            probe().Tick();
        }
        ASSERT_EQ(helicopter().state, HELICOPTER_STATE::ATTACKING);
    }
    // A running total since the level started, so a test that wants the shots of one stretch has
    // to take the difference of two readings.
    std::size_t Shots() { return HazardEvents("spawn", "Helicopter").size(); }
};

struct PeriodCase {
    std::string name;
    int ticks;  // the shot period is exactly this many ticks
};

class HelicoperPeriodTest : public HelicoperTest,
                            public ::testing::WithParamInterface<PeriodCase> {};

// With three ticks the period is dt + dt + dt. After three ticks the timer holds exactly that and
// nothing is fired; the fourth tick fires and sets the timer back to zero.
TEST_P(HelicoperPeriodTest, ATimeEqualToThePeriodDoesNotFireAndTheNextTickDoes) {
    Attacking();
    const float dt = engine::Time::deltaTime();
    // Summed as the helicopter sums its ticks, so the two meet exactly.
    float period = 0.0f;
    for (int i = 0; i < GetParam().ticks; ++i) {
        // Repeated addition rounds at each step, so ticks * dt could differ in the last bit and
        // the equality under test would be missed.
        period += dt;
    }
    // The period and the timer are set with no tick between them, so counting starts from zero
    // against the new period.
    game().SpeedShot = period;
    helicopter().timeShoot = 0.0f;
    const std::size_t before = Shots();
    probe().Tick(GetParam().ticks);
    EXPECT_EQ(Shots(), before) << "fired with the time equal to the period";
    probe().Tick();
    EXPECT_EQ(Shots(), before + 1);
    // Exactly zero: the time beyond the period is dropped, not carried into the next shot.
    EXPECT_EQ(helicopter().timeShoot, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Periods, HelicoperPeriodTest,
                         ::testing::Values(PeriodCase{"OneTick", 1}, PeriodCase{"ThreeTicks", 3},
                                           PeriodCase{"HalfASecond", 30}),
                         engine_test::CaseName());

TEST_F(HelicoperTest, TheAimIsTakenInThePlaneAtFifteenUnitsASecond) {
    StartAt(11);
    // Depth only orders drawing: a hero drawn in front must be shot exactly the same.
    inkguard::Character& hero = *stage().GetComponentInChildren<inkguard::Character>();
    // Read before the hero is moved in depth; x and y stay the reference for the expected aim
    // below.
    const glm::vec3 at = hero.transform().position();
    hero.transform().SetPosition({at.x, at.y, 4.0f});
    Release();
    probe().Tick(8);
    const auto shots = HazardEvents("spawn", "Helicopter");
    ASSERT_FALSE(shots.empty());
    const glm::vec2 velocity(shots.back()["velocity"][0].get<float>(),
                             shots.back()["velocity"][1].get<float>());
    // Were depth part of the direction, some of the 15 units would go into z and the length in the
    // plane would come out shorter.
    EXPECT_NEAR(glm::length(velocity), 15.0f, 1e-4f);
    const glm::vec3 aim = helicopter().IKGun->transform().position();
    // The aim point sits 1.5 units above the hero's origin and takes over his depth of 4, which is
    // what makes the check on the plane speed meaningful.
    EXPECT_EQ(aim, glm::vec3(at.x, at.y + 1.5f, 4.0f));
    const glm::vec2 muzzle(helicopter().gun->transform().position());
    const glm::vec2 toAim = glm::normalize(glm::vec2(aim) - muzzle);
    // The dot product of two unit vectors is the cosine of the angle between them, so this
    // tolerance allows about 0.8 degrees.
    EXPECT_NEAR(glm::dot(glm::normalize(velocity), toAim), 1.0f, 1e-4f);
}

// A bullet of the stage's template, flying from `from` at `velocity`.
engine::SceneObject& Fire(engine::SceneObject& stage, engine::SceneObject& bulletTemplate,
                          glm::vec2 from, glm::vec2 velocity) {
    // The copy is parented to the stage, which the returned reference depends on. A caller that
    // ticks afterwards should hold it in a Ref, which tests false once the object is removed.
    engine::SceneObject& shot = engine::Instantiate(bulletTemplate, &stage);
    shot.SetActive(true);
    shot.transform().SetPosition({from, 0.0f});
    shot.GetComponent<engine::PhysicsBody>()->SetVelocity(velocity);
    return shot;
}

TEST_F(HelicoperTest, ABulletSurvivesAnotherBulletAndDiesOnTheLine) {
    StartAt(11);
    probe().RunStep({{"tap", "Canvas/DrawArea"}});
    // The stroke runs along the ground and then straight up at x = -0.6 from y = -5.85 to -3, a
    // wall across the path of the bullet fired at y = -4.5.
    probe().RunStep(
        {{"stroke", {{-2.0, -5.85}, {-1.3, -5.85}, {-0.6, -5.85}, {-0.6, -4.5}, {-0.6, -3.0}}}});
    ASSERT_EQ(game().m_state.get(), inkguard::STATE::FALLING);
    engine::SceneObject& bullet = *helicopter().bullet;
    // These two start 2 units apart and close at 30 units a second, so they meet within about four
    // ticks, well inside the ten that are run.
    const engine::Ref<engine::SceneObject> left = &Fire(stage(), bullet, {-4.0f, 8.0f}, {15, 0});
    const engine::Ref<engine::SceneObject> right = &Fire(stage(), bullet, {-2.0f, 8.0f}, {-15, 0});
    // It has 2.1 units to go to the upright part of the line and covers 2.5 in ten ticks at 15
    // units a second.
    const engine::Ref<engine::SceneObject> atLine = &Fire(stage(), bullet, {1.5f, -4.5f}, {-15, 0});
    probe().Tick(10);
    ASSERT_TRUE(left && right) << "a bullet was removed by another bullet";
    // Surviving proves nothing if the bullets passed each other, so a clear loss of speed is
    // required as evidence of the collision.
    EXPECT_LT(left->GetComponent<engine::PhysicsBody>()->velocity().x, 15.0f * 0.5f)
        << "the two bullets never met";
    EXPECT_FALSE(atLine) << "the line did not remove the bullet";
}

struct SoundCase {
    std::string name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*end)(inkguard::Helicoper&, inkguard::GameControler&);
};

class HelicoperSoundTest : public HelicoperTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(HelicoperSoundTest, TheEngineSoundStopsWhenTheHelicopterGoes) {
    Attacking();
    probe().Tick(4);
    // Reached through the sound manager and not through the helicopter, because it is read again
    // after the helicopter is disabled or its stage replaced.
    const engine::AudioSource& engineSound = *inkguard::SoundManager::Instance().m_SFXSourceHeli;
    // Without this the last check would also pass for a sound that had not started.
    ASSERT_TRUE(engineSound.isPlaying());
    GetParam().end(helicopter(), game());
    // A judged round is seen on the next tick and acted on (state NONE) on the one after.
    probe().Tick(2);
    EXPECT_FALSE(engineSound.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, HelicoperSoundTest,
    ::testing::Values(SoundCase{"Disabled",
                                [](inkguard::Helicoper& h, inkguard::GameControler&) {
                                    h.sceneObject().SetActive(false);
                                }},
                      SoundCase{"StageReplaced", [](inkguard::Helicoper&,
                                                    inkguard::GameControler& g) { g.LoadStage(); }},
                      SoundCase{"RoundJudged",
                                [](inkguard::Helicoper&, inkguard::GameControler& g) {
                                    g.m_state = inkguard::STATE::NONE;
                                }}),
    engine_test::CaseName());

struct GrowInCase {
    std::string name;
    int level;
    bool growsIn;
};

class HelicoperGrowInTest : public HelicoperTest,
                            public ::testing::WithParamInterface<GrowInCase> {};

// The prefab carries the spinning grow-in switched off; a stage that wants it switches it on.
TEST_P(HelicoperGrowInTest, OnlyAStageThatSwitchesTheGrowInOnShowsItGrowing) {
    StartAt(GetParam().level);
    const engine::SceneObject& art = *helicopter().sceneObject().Find("Art");
    if (GetParam().growsIn) {
        // The settling ticks of StartAt have already run, so the growth must still be under half
        // way after them. A stage without it must show full scale at this same moment.
        EXPECT_LT(art.transform().localScale.x, 0.5f);
        probe().Tick(70);
    }
    EXPECT_EQ(art.transform().localScale.x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Stages, HelicoperGrowInTest,
                         ::testing::Values(GrowInCase{"AtOnce", 11, false},
                                           GrowInCase{"Spinning", 12, true}),
                         engine_test::CaseName());

}  // namespace
