// The grow-in effects: delay, half time, end, re-activation, and durations of zero or less.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TemplateLoader.h"
#include "engine/tween/Interpolation.h"
#include "game/GameComponents.h"
#include "game/hazards/GrowEffect.h"
#include "game/hazards/HelicopterGrowEffect.h"

namespace {

using Effect = inkguard::GrowEffect::Effect;
using engine_test::CaseName;
using engine_test::TickingWorld;

// Measures how scale and rotation follow time in the two grow-in effects, at 60 ticks a second.
// Both fixtures build the object inactive, fill in the fields and then activate it, because
// activation sets the starting scale and begins the growth. The tests then run a counted number of
// ticks and compare the transform with the easing at that moment, so 30 ticks stand for half a
// second. Switching the object off and on again starts another growth, which shows what an effect
// resets and what it keeps.
constexpr float kTick = 1.0f / 60.0f;

// Shows a case by its name in listings and failures.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
// The constraint keeps this to types with a name member, so other values still print in
// GoogleTest's usual way.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

float ScaleOf(const engine::SceneObject& object) {
    return object.transform().localScale.x;
}

// One object carrying a GrowEffect set up by the test before it is activated.
class GrowEffectTest : public ::testing::Test {
protected:
    inkguard::GrowEffect& Make(float desired, float duration, float delay, Effect effect) {
        object_ = &engine::SceneObject::Create("Grower");
        // Without this the component would be added to an active object and could start with its
        // default values before the fields below are filled in.
        object_->SetActive(false);
        auto& grow = object_->AddComponent<inkguard::GrowEffect>();
        grow.m_desiredScale = desired;
        grow.m_timeToReachDesiredScale = duration;
        grow.m_timeToDelayStart = delay;
        grow.m_interpolationEffect = effect;
        object_->SetActive(true);
        return grow;
    }
    float scale() const { return ScaleOf(*object_); }

    TickingWorld world_;
    engine::SceneObject* object_ = nullptr;
};

TEST_F(GrowEffectTest, ADelayedGrowthKeepsScaleZeroForTheDelayThenGrows) {
    Make(2.0f, 1.0f, 0.5f, Effect::LINEAR);
    // Thirty ticks are the whole delay of 0.5 s, and the scale must still be exactly zero.
    world_.Run(30);
    EXPECT_EQ(scale(), 0.0f);
    // Two ticks rather than one, so that rounding in the summed time cannot leave the effect still
    // inside its delay.
    world_.Run(2);
    EXPECT_GT(scale(), 0.0f);
}

struct HalfTimeCase {
    std::string name;
    Effect effect;
    float expected;  // the easing at t = 0.5, times the desired scale of 2
    // The circular curve stands vertical at one half: the rounding of thirty summed ticks shows.
    float tolerance = 1e-4f;
};

class GrowHalfTimeTest : public GrowEffectTest,
                         public ::testing::WithParamInterface<HalfTimeCase> {};

TEST_P(GrowHalfTimeTest, AtHalfTheDurationTheScaleIsTheEasingOfOneHalf) {
    Make(2.0f, 1.0f, 0.0f, GetParam().effect);
    world_.Run(30);
    EXPECT_NEAR(scale(), GetParam().expected, GetParam().tolerance);
}

// All four curves pass through one half at the midpoint, so each row expects 0.5 times 2, which is
// 1. A scale of 0.5 would mean that the desired scale had been left out.
INSTANTIATE_TEST_SUITE_P(Effects, GrowHalfTimeTest,
                         ::testing::Values(HalfTimeCase{"Linear", Effect::LINEAR, 1.0f},
                                           HalfTimeCase{"Elastic", Effect::ELASTIC_IN_OUT, 1.0f},
                                           HalfTimeCase{"Bounce", Effect::BOUNCE_IN_OUT, 1.0f},
                                           HalfTimeCase{"Circular", Effect::CIRCULAR_IN_OUT, 1.0f,
                                                        2e-3f}),
                         CaseName());

TEST_F(GrowEffectTest, AfterTheDurationTheScaleStaysAtTheLastTickWithinIt) {
    Make(2.0f, 0.5f, 0.0f, Effect::LINEAR);
    // The duration of 0.5 s is 30 ticks, so 29 stop one short of it, at 2 * 29 / 30, about 1.933.
    world_.Run(29);
    const float last = scale();
    EXPECT_NEAR(last, 2.0f * 29.0f / 30.0f, 1e-4f);
    world_.Run(10);
    // Never snapped to the desired scale: tick 30 may or may not fall within the duration.
    EXPECT_GE(scale(), last);
    EXPECT_LE(scale(), 2.0f);
    const float settled = scale();
    world_.Run(10);
    // Compared exactly, since nothing may write the scale once the duration is over.
    EXPECT_EQ(scale(), settled);
}

TEST_F(GrowEffectTest, ReactivatingGrowsAgainFromZeroWithoutTheSpentDelay) {
    auto& grow = Make(1.0f, 1.0f, 0.25f, Effect::LINEAR);
    // The delay takes 15 ticks and the growth 60, so 120 are well past both.
    world_.Run(120);
    // The delay is counted down in the field itself, and activation does not restore it; that is
    // why the second growth starts at once.
    EXPECT_LE(grow.m_timeToDelayStart, 0.0f);
    object_->SetActive(false);
    object_->SetActive(true);
    EXPECT_EQ(scale(), 0.0f);
    world_.Run(30);
    // Half a second of a one-second growth gives 0.5. Had the delay of 0.25 s applied again, it
    // would be about 0.25.
    EXPECT_NEAR(scale(), 0.5f, 1e-4f);
}

struct InstantCase {
    std::string name;
    float duration;
    float delay;
    Effect effect;
};

class GrowInstantTest : public GrowEffectTest, public ::testing::WithParamInterface<InstantCase> {};

TEST_P(GrowInstantTest, ADurationOfZeroOrLessShowsFullSizeAtOnceAndNeverANaN) {
    const InstantCase& c = GetParam();
    Make(1.5f, c.duration, c.delay, c.effect);
    // With a delay still to run, full size is not due yet, so the zero-duration row with 0.2 s of
    // delay is checked only after the loop.
    if (c.delay <= 0.0f) {
        EXPECT_EQ(scale(), 1.5f) << "at activation";
    }
    for (int tick = 0; tick < 60; ++tick) {
        world_.Tick();
        // Dividing no elapsed time by a duration of zero gives NaN. Checking on every tick catches
        // one that lasts a single frame, which the final comparison would miss.
        ASSERT_FALSE(std::isnan(scale())) << "tick " << tick;
    }
    EXPECT_EQ(scale(), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Durations, GrowInstantTest,
    ::testing::Values(InstantCase{"ZeroElastic", 0.0f, 0.0f, Effect::ELASTIC_IN_OUT},
                      InstantCase{"ZeroLinear", 0.0f, 0.0f, Effect::LINEAR},
                      InstantCase{"ZeroBounceAfterADelay", 0.0f, 0.2f, Effect::BOUNCE_IN_OUT},
                      InstantCase{"NegativeCircular", -1.0f, 0.0f, Effect::CIRCULAR_IN_OUT}),
    CaseName());

TEST_F(GrowEffectTest, AnEffectOutsideTheFourLeavesTheScaleAlone) {
    // No easing belongs to the value 7, so the scale keeps the zero it was given at activation.
    Make(1.0f, 1.0f, 0.0f, static_cast<Effect>(7));
    world_.Run(30);
    EXPECT_EQ(scale(), 0.0f);
}

// A helicopter's grow-in, from a start rotation of 30 degrees about z.
class HelicopterGrowEffectTest : public ::testing::Test {
protected:
    inkguard::HelicopterGrowEffect& Make(float duration) {
        object_ = &engine::SceneObject::Create("Helicopter");
        object_->SetActive(false);
        // Set before activation, since that is when the effect records the rotation it will return
        // to.
        object_->transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
        auto& grow = object_->AddComponent<inkguard::HelicopterGrowEffect>();
        grow.m_timeToReachDesiredScale = duration;
        object_->SetActive(true);
        return grow;
    }
    // The roll of a quaternion is its turn about z in radians. It comes back between -180 and 180
    // degrees, so the angles used here, from -45 to 40, read back as they were set.
    float TurnAboutZ() const { return glm::degrees(glm::roll(object_->transform().localRotation)); }

    TickingWorld world_;
    engine::SceneObject* object_ = nullptr;
};

TEST_F(HelicopterGrowEffectTest, ItSpinsAtTwentyDegreesASecondWhileGrowingThenReturns) {
    Make(1.0f);
    EXPECT_EQ(ScaleOf(*object_), 0.0f);
    world_.Run(30);
    // Half a second at 20 degrees a second adds 10 to the starting 30.
    EXPECT_NEAR(TurnAboutZ(), 30.0f + 10.0f, 1e-3f);
    EXPECT_NEAR(ScaleOf(*object_), engine::Interpolation::ElasticInOut(30 * kTick), 1e-4f);
    // This makes 61 ticks, one past the duration of a second, so rounding cannot keep the growth
    // going. Unlike GrowEffect, this effect then ends on exactly its full scale.
    world_.Run(31);
    EXPECT_NEAR(TurnAboutZ(), 30.0f, 1e-4f);
    EXPECT_EQ(ScaleOf(*object_), 1.0f);
}

TEST_F(HelicopterGrowEffectTest, ReactivatingRecordsTheRotationAnewAndGrowsFromZero) {
    auto& grow = Make(1.0f);
    world_.Run(70);
    object_->SetActive(false);
    // Turned while inactive, after the first growth has ended. Ending at -45 proves the rotation
    // was recorded again; a kept value would bring it back to 30.
    object_->transform().SetLocalEulerAngles({0.0f, 0.0f, -45.0f});
    object_->SetActive(true);
    EXPECT_EQ(ScaleOf(*object_), 0.0f);
    EXPECT_EQ(grow.m_currentTime, 0.0f);
    world_.Run(70);
    EXPECT_NEAR(TurnAboutZ(), -45.0f, 1e-4f);
}

TEST_F(HelicopterGrowEffectTest, AZeroDurationShowsFullSizeAtOnceEvenOnATickOfNoTime) {
    Make(0.0f);
    EXPECT_EQ(ScaleOf(*object_), 1.0f);
    // A time scale of zero makes a tick in which no time passes, so with a zero duration the
    // progress would be zero divided by zero.
    engine::Time::SetTimeScale(0.0f);
    world_.Tick();
    // The time scale is static and outlives this test, so it is put back before the checks.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(ScaleOf(*object_), 1.0f);
    EXPECT_NEAR(TurnAboutZ(), 30.0f, 1e-4f);
}

TEST(HelicopterGrowEffectTemplateTest, AStartingRotationGivenByATemplateIsRetakenAtActivation) {
    // The template names its component by type, so the types have to be registered before it is
    // built.
    inkguard::RegisterGameComponents();
    // The object's rotation, 30, and the component's startingRotation, 90, differ on purpose, so
    // each check below can tell which of them was used.
    auto loaded = engine::BuildTemplateFromText(
        R"({"name": "Helicopter", "rotation": 30,
            "components": [{"type": "HelicopterGrowEffect", "startingRotation": 90}]})",
        "Prefabs/Helicopter.json");
    ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    const auto& read = *loaded.root->GetComponent<inkguard::HelicopterGrowEffect>();
    // On the built template the value from the text still stands, as the effect has not been
    // activated there.
    EXPECT_NEAR(glm::degrees(glm::roll(read.startingRotation)), 90.0f, 1e-3f);

    TickingWorld world;
    engine::SceneObject& placed = engine::Instantiate(*loaded.root);
    const auto& grow = *placed.GetComponent<inkguard::HelicopterGrowEffect>();
    // The placed copy has been activated, which overwrote the 90 with the object's actual
    // rotation.
    EXPECT_NEAR(glm::degrees(glm::roll(grow.startingRotation)), 30.0f, 1e-3f);
    world.Run(70);
    EXPECT_NEAR(glm::degrees(glm::roll(placed.transform().localRotation)), 30.0f, 1e-3f);
}

}  // namespace
