// Tweens: where they lead, when they land, and that they die with their object.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"

namespace {

using engine::SceneObject;
using engine::Tween::Stop;
using engine_test::CaseName;
using engine_test::PrintTo;
using engine_test::TickingWorld;

namespace Interpolation = engine::Interpolation;

// Drives the tween engine through a ticking world and checks where values land, when completion
// calls come and what ends a tween early. Most tests start tweens on a scene object, advance
// `ticking_` by a number of ticks, then read the value and a call counter. Sixty ticks make one
// second, so a tween's expected progress is ticks / (60 * duration). Tables of cases feed the
// parameterised suites, and the plain tests cover order within a tick, time scale, chains and
// refused requests.
class TweenTest : public ::testing::Test {
protected:
    // One tick to let the world start, so tweens begin on a settled clock.
    TweenTest() { ticking_.Tick(); }

    // GoogleTest builds a new fixture for each test, so each one gets its own world. The suites
    // below derive from this class and so begin with the same single tick already run.
    TickingWorld ticking_;
};

// ---------------------------------------------------------------------------------------------
// Every kind of tween reaches its target once and calls back once.

struct Kind {
    const char* name;
    // Starts a one-second tween on `object` with `done` as its completion call.
    std::function<engine::TweenHandle(SceneObject& object, std::function<void()> done)> start;
    // How far the tweened value is from its target (0 when there).
    std::function<float(SceneObject& object)> missing;
};

// Each entry is a separate test. `missing` is a distance or an absolute difference, so it cannot
// go below zero and one pair of checks fits world positions, anchored positions, scales and alphas
// alike.
const Kind kKinds[] = {
    {"MoveInTheWorld",
     [](SceneObject& o, auto done) {
         return engine::Tween::Move(o, {3, -2, 0}, 1.0f, {.onComplete = done});
     },
     [](SceneObject& o) { return glm::distance(o.transform().position(), glm::vec3(3, -2, 0)); }},
    {"MoveAnchored",
     [](SceneObject& o, auto done) {
         return engine::Tween::MoveAnchored(*o.GetComponent<engine::LayoutRect>(), {540, 300}, 1.0f,
                                            {.onComplete = done});
     },
     [](SceneObject& o) {
         return glm::distance(o.GetComponent<engine::LayoutRect>()->anchoredPosition,
                              glm::vec2(540, 300));
     }},
    {"Scale",
     [](SceneObject& o, auto done) {
         return engine::Tween::Scale(o, glm::vec3(2.5f), 1.0f, {.onComplete = done});
     },
     [](SceneObject& o) { return glm::distance(o.transform().localScale, glm::vec3(2.5f)); }},
    {"FadeAnImage",
     [](SceneObject& o, auto done) {
         return engine::Tween::Fade(*o.GetComponent<engine::Image>(), 0.25f, 1.0f,
                                    {.onComplete = done});
     },
     [](SceneObject& o) { return std::abs(o.GetComponent<engine::Image>()->color.a - 0.25f); }},
    {"FadeALabel",
     [](SceneObject& o, auto done) {
         return engine::Tween::Fade(*o.GetComponent<engine::Label>(), 0.0f, 1.0f,
                                    {.onComplete = done});
     },
     [](SceneObject& o) { return std::abs(o.GetComponent<engine::Label>()->color.a); }},
    {"FadeAGroup",
     [](SceneObject& o, auto done) {
         return engine::Tween::Fade(*o.GetComponent<engine::CanvasGroup>(), 0.5f, 1.0f,
                                    {.onComplete = done});
     },
     [](SceneObject& o) { return std::abs(o.GetComponent<engine::CanvasGroup>()->alpha - 0.5f); }},
};

// An object with every component a tween can drive.
SceneObject& Tweenable(const std::string& name, SceneObject* parent = nullptr) {
    // One object carries all the component types, so each entry of kKinds can fetch the one it
    // needs with GetComponent and dereference the result without a null check. A new kind that
    // drives another component needs it added here.
    SceneObject& object = SceneObject::Create(name, parent);
    object.AddComponent<engine::LayoutRect>();
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Label>();
    object.AddComponent<engine::CanvasGroup>();
    return object;
}

// Only WithParamInterface is mixed in, because TweenTest already derives from ::testing::Test and
// TestWithParam would bring in a second copy of that base.
class EveryKind : public TweenTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(EveryKind, ReachesItsTargetAfterItsDurationAndCallsBackOnce) {
    SceneObject& object = Tweenable("Coin");
    int calls = 0;
    const engine::TweenHandle handle = GetParam().start(object, [&calls] { ++calls; });
    // A refused tween gives a handle that tests false, so the test stops here instead of reporting
    // each later check as a failure of its own.
    ASSERT_TRUE(handle);
    // One tick short of the end. The world move, for example, covers about 3.61 units, so after 59
    // of 60 ticks some 0.06 is still missing, well above the 1e-3 bound.
    ticking_.Run(59);
    EXPECT_GT(GetParam().missing(object), 1e-3f);
    EXPECT_EQ(calls, 0);
    ticking_.Tick();
    // The comparison is exact on purpose: the last step has to write the target itself, since a
    // value interpolated up to t = 1 could be off by rounding.
    EXPECT_EQ(GetParam().missing(object), 0.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(engine::Tween::IsRunning(handle));
    // Two more tween lengths go by, which would show a tween that calls back again or starts over.
    ticking_.Run(120);
    EXPECT_EQ(calls, 1);
}

// GoogleTest appends the text from CaseName to the test's name, so it must be unique within the
// suite and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tween, EveryKind, ::testing::ValuesIn(kKinds), CaseName{});

// ---------------------------------------------------------------------------------------------
// The easing a tween is given is the curve it follows, at its start, middle and end.

struct Curve {
    const char* name;
    // Callable: it takes the elapsed share of the duration and gives the share of the way covered.
    // The test calls it directly to work out the expected position, so the table needs no numbers.
    engine::Easing easing;
};

const Curve kCurves[] = {
    {"Linear", Interpolation::Linear},           {"SineIn", Interpolation::SineIn},
    {"CircularOut", Interpolation::CircularOut}, {"CircularInOut", Interpolation::CircularInOut},
    {"BounceOut", Interpolation::BounceOut},     {"BounceInOut", Interpolation::BounceInOut},
    {"ElasticOut", Interpolation::ElasticOut},   {"ElasticInOut", Interpolation::ElasticInOut},
};

class EveryCurve : public TweenTest, public ::testing::WithParamInterface<Curve> {};

TEST_P(EveryCurve, AMoveFollowsItsCurveAtTheStartTheMiddleAndTheEnd) {
    SceneObject& object = SceneObject::Create("Slider");
    const engine::Easing easing = GetParam().easing;
    // One second from x = 0 to x = 100: the tick's time is the curve's input.
    engine::Tween::Move(object, {100, 0, 0}, 1.0f, {.easing = easing});
    // Tweens are quantised to 1/60000 of their length.
    constexpr float kNear = 0.05f;
    // `ticks` is how far to advance from the sample before, while `t` is the total so far: 0, then
    // 30 / 60 = 0.5, then 60 / 60 = 1. Reordering the samples would break that pairing.
    const struct {
        int ticks;
        float t;
    } samples[] = {{0, 0.0f}, {30, 0.5f}, {30, 1.0f}};
    for (const auto& sample : samples) {
        // The first sample runs no ticks, so it checks that starting a tween leaves the object at
        // the curve's value for t = 0.
        ticking_.Run(sample.ticks);
        EXPECT_NEAR(object.transform().position().x, 100.0f * easing(sample.t), kNear)
            << "at t = " << sample.t;
    }
}

INSTANTIATE_TEST_SUITE_P(Tween, EveryCurve, ::testing::ValuesIn(kCurves), CaseName{});

TEST_F(TweenTest, WithoutAnEasingGivenAMoveIsLinear) {
    SceneObject& object = SceneObject::Create("Coin");
    engine::Tween::Move(object, {60, 0, 0}, 1.0f);
    ticking_.Run(15);
    // 15 of 60 ticks is a quarter of the way, and a quarter of 60 is 15. A curve that eases in or
    // out would be elsewhere by then.
    EXPECT_NEAR(object.transform().position().x, 15.0f, 0.01f);
}

// ---------------------------------------------------------------------------------------------
// A tween dies with its object: no call back, the value left where it was.

struct Ending {
    const char* name;
    // What happens to the tweened object (a child of `parent`) halfway through.
    std::function<void(SceneObject& object, SceneObject& parent, engine::TweenHandle handle)> end;
    // Whether the object is still there to look at afterwards.
    bool objectRemains;
    // Whether the object's other tweens (a move) end too.
    bool endsEveryTween;
};

// The first five endings act on the whole object, directly or through its parent, and take the
// move down with the fade. The last two touch only the fade, by its component or by its handle.
const Ending kEndings[] = {
    {"ObjectDestroyed", [](SceneObject& o, SceneObject&, auto) { engine::Destroy(o); }, false,
     true},
    {"ParentDestroyed", [](SceneObject&, SceneObject& p, auto) { engine::Destroy(p); }, false,
     true},
    {"ObjectDeactivated", [](SceneObject& o, SceneObject&, auto) { o.SetActive(false); }, true,
     true},
    {"ParentDeactivated", [](SceneObject&, SceneObject& p, auto) { p.SetActive(false); }, true,
     true},
    {"DeactivatedAndActivatedAgainInOneTick",
     [](SceneObject& o, SceneObject&, auto) {
         // The object is active again before the tick is over, so looking at its active state when
         // tweens advance would miss this. The deactivation itself has to end them.
         o.SetActive(false);
         o.SetActive(true);
     },
     true, true},
    {"ComponentDestroyed",
     [](SceneObject& o, SceneObject&, auto) { engine::Destroy(*o.GetComponent<engine::Image>()); },
     true, false},
    {"Stopped", [](SceneObject&, SceneObject&, engine::TweenHandle h) { Stop(h); }, true, false},
};

class EveryEnding : public TweenTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EveryEnding, EndsTheTweenWithoutCallingBackOrMovingOn) {
    SceneObject& parent = SceneObject::Create("CoinFly");
    // A pointer, because the object may be gone by the end of the test. It may be followed only
    // once `watched` or `objectRemains` says the object is still there.
    SceneObject* object = &Tweenable("Coin", &parent);
    int calls = 0;
    // The call reads the object: after it is freed that would be a use after free.
    const engine::TweenHandle handle =
        engine::Tween::Fade(*object->GetComponent<engine::Image>(), 0.0f, 1.0f,
                            {.onComplete = [&calls, object] { calls += !object->name.empty(); }});
    // A second tween that belongs to the object and not to its Image, to tell endings of the whole
    // object from endings of the fade alone.
    const engine::TweenHandle move = engine::Tween::Move(*object, {10, 0, 0}, 1.0f);
    // Half of the one second: the fade has gone from 1 to 0.5 and the move from 0 to 5, the values
    // checked below.
    ticking_.Run(30);
    // Unlike the raw pointer, this reference turns false once the object is destroyed, so it can
    // be tested after any ending.
    const engine::Ref<SceneObject> watched(object);
    // The ending runs inside the next tick, not between ticks, so it meets the engine in the
    // middle of its work.
    engine_test::CueAt(ticking_.frame() + 1, [&] { GetParam().end(*object, parent, handle); });
    // Ninety ticks in total, well past the sixty that both tweens last: one that survived would
    // have finished and called back.
    ticking_.Run(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(engine::Tween::IsRunning(handle));
    // An ASSERT, since the lines below follow `object` on the strength of `objectRemains` and must
    // not run if that is wrong.
    ASSERT_EQ(static_cast<bool>(watched), GetParam().objectRemains);
    if (GetParam().objectRemains && object->GetComponent<engine::Image>()) {
        // The tolerance allows one further tick of fading, 1/60 or about 0.017, in the tick of the
        // ending.
        EXPECT_NEAR(object->GetComponent<engine::Image>()->color.a, 0.5f, 0.02f);
    }
    if (GetParam().objectRemains && GetParam().endsEveryTween) {
        EXPECT_FALSE(engine::Tween::IsRunning(move));
        // After ninety ticks the move would not be running in any case, so the position is what
        // proves it was cut short: 5 and not 10. Even one more tick would give about 5.17, so the
        // ending must take hold before tweens advance in that tick.
        EXPECT_NEAR(object->transform().position().x, 5.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Tween, EveryEnding, ::testing::ValuesIn(kEndings), CaseName{});

TEST_F(TweenTest, StoppingOneTweenLeavesTheOthersOfItsObjectRunning) {
    SceneObject& object = Tweenable("Coin");
    int calls = 0;
    const auto fade = engine::Tween::Fade(*object.GetComponent<engine::Image>(), 0.0f, 0.5f);
    engine::Tween::Move(object, {6, 0, 0}, 0.5f, {.onComplete = [&calls] { ++calls; }});
    ticking_.Run(10);
    Stop(fade);
    // Stopping a handle whose tween has already ended must do nothing, above all not stop the move
    // on the same object.
    Stop(fade);
    ticking_.Run(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(object.transform().position().x, 6.0f);
    // The fade ran 10 of its 30 ticks, so a third of the alpha is gone and about 0.667 stays,
    // although 20 more ticks have passed.
    EXPECT_NEAR(object.GetComponent<engine::Image>()->color.a, 1.0f - 10.0f / 30.0f, 0.01f);
}

// ---------------------------------------------------------------------------------------------
// When a tween moves, in the tick and in time.

// Notes when a routine of a tenth of a second resumes.
class Flight : public engine::Behaviour {
public:
    // Borrowed from the test and followed when the routine resumes, so it must be set before that
    // and the vector must still exist then.
    std::vector<std::string>* order = nullptr;
    engine::Routine Wait() {
        co_await engine::Wait::Seconds{0.1};
        order->push_back("routine");
    }
};

TEST_F(TweenTest, ATenthOfASecondLandsOnTheSixthTickJustAfterARoutineWaitingAsLong) {
    std::vector<std::string> order;
    SceneObject& coin = SceneObject::Create("Coin");
    auto& flight = coin.AddComponent<Flight>();
    flight.order = &order;
    const std::uint64_t start = ticking_.frame();
    // Holds the frame in which the completion call came; zero would mean it never did.
    std::uint64_t landed = 0;
    // As a coin flight gives it: a float.
    const float timeCoinFly = 0.1f;
    // The tween is started before the routine yet must finish after it, so the order comes from
    // the phases of a tick and not from who started first.
    engine::Tween::Move(coin, {1, 1, 0}, timeCoinFly, {.onComplete = [&] {
                            order.push_back("tween");
                            landed = ticking_.frame();
                        }});
    flight.StartRoutine(flight.Wait());
    ticking_.Run(10);
    // Six ticks of 1/60 make a tenth of a second. As a float, 0.1 is slightly more than a tenth,
    // and that excess must not push the landing to the seventh tick.
    EXPECT_EQ(landed, start + 6);
    EXPECT_EQ(order, (std::vector<std::string>{"routine", "tween"}));
}

TEST_F(TweenTest, GameTimeStandsStillAtTimeScaleZeroAndUnscaledTimeRunsOn) {
    SceneObject& object = Tweenable("Popup");
    engine::Time::SetTimeScale(0.0f);
    bool gameDone = false;
    bool realDone = false;
    engine::Tween::Move(object, {5, 0, 0}, 0.5f, {.onComplete = [&] { gameDone = true; }});
    engine::Tween::Fade(*object.GetComponent<engine::CanvasGroup>(), 0.0f, 0.5f,
                        {.onComplete = [&] { realDone = true; }, .unscaled = true});
    // Both tweens last 30 ticks, so 40 are enough for the unscaled one to finish while the scaled
    // one has not moved at all.
    ticking_.Run(40);
    // The scale is set through engine::Time and not on the fixture, so the test puts it back
    // itself, before any check.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(gameDone);
    EXPECT_EQ(object.transform().position().x, 0.0f);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(object.GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
}

TEST_F(TweenTest, ACompletionCallMayStartTheNextTweenOfAChain) {
    SceneObject& object = SceneObject::Create("Coin");
    int landed = 0;
    engine::Tween::Move(
        object, {1, 0, 0}, 0.0f, {.onComplete = [&] {
            ++landed;
            // Started from inside a completion call, while the engine is still handling the first
            // tween. It must wait for the next tick, or `landed` would already be 2 after the
            // first, and a longer chain of zero-length tweens would run through in one tick.
            engine::Tween::Move(object, {2, 0, 0}, 0.0f, {.onComplete = [&] { ++landed; }});
        }});
    ticking_.Tick();
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(object.transform().position().x, 1.0f);
    ticking_.Tick();
    EXPECT_EQ(landed, 2);
    EXPECT_EQ(object.transform().position().x, 2.0f);
}

// ---------------------------------------------------------------------------------------------
// Bad requests: an error in the log, never a crash or a value that is not a number.

TEST_F(TweenTest, ATweenOnAnInactiveObjectIsRefusedWithAnError) {
    SceneObject& object = SceneObject::Create("Hidden");
    object.SetActive(false);
    engine::LogCapture log;
    bool called = false;
    const auto handle =
        engine::Tween::Move(object, {1, 0, 0}, 0.1f, {.onComplete = [&] { called = true; }});
    ticking_.Run(10);
    // A refusal shows in three ways: a false handle, no completion call and an unmoved object. The
    // error names the object so that the caller can be found.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(called);
    EXPECT_EQ(object.transform().position().x, 0.0f);
    EXPECT_TRUE(log.Contains("'Hidden'", engine::LogLevel::Error));
}

struct BadDuration {
    const char* name;
    float seconds;
};

class EveryBadDuration : public TweenTest, public ::testing::WithParamInterface<BadDuration> {};

// A bad duration is treated as zero: after one tick the object is at its target and has called
// back. The caller's chain goes on, with exactly one error logged. NaN needs its own case because
// each ordered comparison with it is false, so a plain test for less than zero lets it through.
TEST_P(EveryBadDuration, IsLoggedAndCountsAsNone) {
    SceneObject& object = SceneObject::Create("Coin");
    engine::LogCapture log;
    int calls = 0;
    engine::Tween::Move(object, {4, 0, 0}, GetParam().seconds,
                        {.onComplete = [&calls] { ++calls; }});
    ticking_.Tick();
    EXPECT_EQ(object.transform().position().x, 4.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(Tween, EveryBadDuration,
                         ::testing::Values(BadDuration{"Negative", -1.0f},
                                           BadDuration{"NotANumber", std::nanf("")}),
                         CaseName{});

}  // namespace
