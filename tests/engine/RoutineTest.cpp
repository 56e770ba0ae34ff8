// Step routines: the tick each kind of wait resumes on, the order routines resume in, and every way
// a routine ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace {

using engine::Ref;
using engine::Routine;
using engine::SceneObject;
using engine::Wait::NextFrame;
using engine::Wait::RealSeconds;
using engine::Wait::Seconds;
using engine::Wait::Until;
using engine_test::PrintTo;
using Frames = std::vector<std::uint64_t>;

std::uint64_t Now() {
    return engine::Time::frameCount();
}

// Owns routines, and keeps the handle of one for routines that stop themselves.
class Host : public engine::Behaviour {
public:
    // Tests assign this from what StartRoutine returns, so a routine body may read it only after a
    // wait has let that assignment happen.
    engine::RoutineHandle handle;
};

// What one routine went through: the frame it started on, the frames it resumed on, and whether its
// frame, with its locals, has been destroyed.
struct Trail {
    // Empty means the body never began, which is how the refused routines are told from ones that
    // ran and were stopped.
    std::optional<std::uint64_t> started;
    Frames resumes;
    bool frameDestroyed = false;

    // Resumes counted in ticks after the start.
    std::vector<int> TicksAfterStart() const {
        // Frames are recorded as absolute counts and turned into offsets here: started on 7 and
        // resumed on 37 gives 30. The bodies that fill a trail set `started` before their first
        // wait, so the fallback of 0 does not affect a recorded resume.
        std::vector<int> ticks;
        for (std::uint64_t frame : resumes) {
            ticks.push_back(static_cast<int>(frame - started.value_or(0)));
        }
        return ticks;
    }
};

// A routine local that tells its trail when the frame holding it is destroyed.
class FrameGuard {
public:
    explicit FrameGuard(Trail& trail) : trail_(trail) {}
    // A coroutine's locals are destroyed when its body finishes and also when its frame is
    // destroyed while suspended, so this covers both endings.
    ~FrameGuard() { trail_.frameDestroyed = true; }
    // A copy would set the flag when it went away itself, while the routine's frame could still be
    // alive.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    Trail& trail_;
};

// The wait is taken by value so that the coroutine frame holds its own copy; a reference to the
// caller's temporary would dangle after the first suspension. The trail is only pointed to, so it
// has to outlive the frame.
template <class W>
Routine WaitOnce(W wait, Trail* trail) {
    // Declared before anything else in the body, so from the first statement on, the end of the
    // frame is noted. If the body never begins there is no guard, and frameDestroyed stays false.
    FrameGuard guard(*trail);
    trail->started = Now();
    co_await wait;
    trail->resumes.push_back(Now());
}

// The loop has no exit, so a destroyed frame here means that something outside the body ended the
// routine.
Routine EveryTick(Trail* trail) {
    FrameGuard guard(*trail);
    trail->started = Now();
    for (;;) {
        co_await NextFrame{};
        trail->resumes.push_back(Now());
    }
}

// Runs `action` once the wait is over.
Routine After(NextFrame wait, std::function<void()> action) {
    // The action lives in the frame by value, but whatever it captured by reference must still
    // exist when the wait ends.
    co_await wait;
    action();
}

// Says its name after each of `times` waits.
template <class W>
Routine Chant(std::string name, int times, W wait, std::vector<std::string>* heard) {
    // The wait comes before the name, so nothing is heard at the start. With `times` at 1 the name
    // is heard once and the routine then finishes by itself.
    for (int i = 0; i < times; ++i) {
        co_await wait;
        heard->push_back(name);
    }
}

class RoutineTest : public ::testing::Test {
protected:
    Host& SpawnHost(SceneObject* parent = nullptr) {
        return SceneObject::Create("Host", parent).AddComponent<Host>();
    }

    // Before the world: frames still alive at its teardown write to them.
    Trail trail;
    Trail other;
    engine_test::TickingWorld game;
};

// --- Seconds

struct SecondsCase {
    const char* name;
    double seconds;
    int ticksLater;
    // Ticks already played when the routine starts.
    int playedBefore = 7;
};

class SecondsTest : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(SecondsTest, ResumesAfterTheTicksThatCoverTheWaitAtSixtyHertz) {
    const SecondsCase& c = GetParam();
    game.Run(c.playedBefore);
    SpawnHost().StartRoutine(WaitOnce(Seconds{c.seconds}, &trail));
    // Five ticks beyond the expected one let a resume that comes slightly late show up with its
    // real offset, where stopping sooner would leave only an empty list.
    game.Run(c.ticksLater + 5);
    EXPECT_EQ(trail.TicksAfterStart(), std::vector<int>{c.ticksLater});
}

INSTANTIATE_TEST_SUITE_P(
    Durations, SecondsTest,
    ::testing::Values(SecondsCase{"HalfASecond", 0.5, 30},
                      SecondsCase{"HalfASecondFromTheFirstTick", 0.5, 30, 0},
                      SecondsCase{"HalfASecondAfterAnHourOfPlay", 0.5, 30, 216000},
                      SecondsCase{"OneSecond", 1.0, 60}, SecondsCase{"OneTick", 1.0 / 60.0, 1},
                      SecondsCase{"ATenth", 0.1, 6}, SecondsCase{"AQuarter", 0.25, 15},
                      SecondsCase{"TwoAndAHalf", 2.5, 150}, SecondsCase{"Zero", 0.0, 1},
                      SecondsCase{"LessThanATick", 0.01, 1}, SecondsCase{"JustOverATick", 0.02, 2}),
    engine_test::CaseName{});

// --- Game time against real time

struct ClockCase {
    const char* name;
    float timeScale;
    // A function instead of a wait, since Seconds, RealSeconds and NextFrame are different types
    // and WaitOnce is a template over them.
    std::function<Routine(Trail*)> start;
    // Empty when the routine must not resume within a few seconds.
    std::vector<int> ticksLater;
};

class ClockTest : public RoutineTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, SecondsFollowScaledGameTimeAndRealSecondsTheTick) {
    const ClockCase& c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    game.Run(5);
    SpawnHost().StartRoutine(c.start(&trail));
    // 200 ticks are more than three seconds of real time, well past the longest expected wait of
    // 60 ticks, so an empty list means the routine was really held back.
    game.Run(200);
    EXPECT_EQ(trail.TicksAfterStart(), c.ticksLater);
}

// At half speed a tick adds 1/120 s of game time, so 0.5 s takes 60 ticks, while real seconds
// still take 30. At scale 0 game time stands still and Seconds does not end, but RealSeconds and
// NextFrame go on as usual.
INSTANTIATE_TEST_SUITE_P(
    Scales, ClockTest,
    ::testing::Values(ClockCase{"SecondsAtHalfSpeed",
                                0.5f,
                                [](Trail* trail) { return WaitOnce(Seconds{0.5}, trail); },
                                {60}},
                      ClockCase{"SecondsWhilePaused",
                                0.0f,
                                [](Trail* trail) { return WaitOnce(Seconds{0.5}, trail); },
                                {}},
                      ClockCase{"RealSecondsAtHalfSpeed",
                                0.5f,
                                [](Trail* trail) { return WaitOnce(RealSeconds{0.5}, trail); },
                                {30}},
                      ClockCase{"RealSecondsWhilePaused",
                                0.0f,
                                [](Trail* trail) { return WaitOnce(RealSeconds{0.5}, trail); },
                                {30}},
                      ClockCase{"NextFrameWhilePaused",
                                0.0f,
                                [](Trail* trail) { return WaitOnce(NextFrame{}, trail); },
                                {1}}),
    engine_test::CaseName{});

// --- NextFrame

enum class StartedFrom { BetweenTicks, AnUpdate, AnotherRoutinesResume };

class NextFrameTest : public RoutineTest, public ::testing::WithParamInterface<StartedFrom> {};

TEST_P(NextFrameTest, ResumesOnTheTickAfterItStarted) {
    Host& host = SpawnHost();
    // Captured by reference, so `host` and this lambda must stay alive until the game has played
    // the tick that calls it; both are locals of the test, which runs the game before it returns.
    auto start = [&] { host.StartRoutine(WaitOnce(NextFrame{}, &trail)); };
    switch (GetParam()) {
        case StartedFrom::BetweenTicks:
            game.Run(3);
            start();
            break;
        case StartedFrom::AnUpdate:
            engine_test::CueAt(3, start);
            break;
        case StartedFrom::AnotherRoutinesResume:
            // Here the new routine is added while routines are being resumed. It must not be
            // picked up in that same pass, or its offset would be 0 instead of 1.
            host.StartRoutine(After(NextFrame{}, start));
            break;
    }
    game.Run(10);
    EXPECT_EQ(trail.TicksAfterStart(), std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(Places, NextFrameTest,
                         ::testing::Values(StartedFrom::BetweenTicks, StartedFrom::AnUpdate,
                                           StartedFrom::AnotherRoutinesResume),
                         [](const auto& tested) {
                             switch (tested.param) {
                                 case StartedFrom::BetweenTicks:
                                     return "BetweenTicks";
                                 case StartedFrom::AnUpdate:
                                     return "AnUpdate";
                                 case StartedFrom::AnotherRoutinesResume:
                                     return "AnotherRoutinesResume";
                             }
                             // The three listed values return above. An enum variable could hold
                             // another value as far as the language is concerned, so the lambda
                             // still needs a return here.
                             return "";
                         });

// --- Until

struct UntilCase {
    const char* name;
    // The condition, given the frame the routine starts on.
    std::function<bool(std::uint64_t start)> holds;
    std::vector<int> ticksLater;
};

class UntilTest : public RoutineTest, public ::testing::WithParamInterface<UntilCase> {};

TEST_P(UntilTest, ResumesOnTheFirstLaterTickItsConditionHolds) {
    game.Run(3);
    // No tick is played between this line and the start of the routine, so it is the same frame
    // that the trail records as its start.
    const std::uint64_t start = game.frame();
    SpawnHost().StartRoutine(
        WaitOnce(Until{[&, start] { return GetParam().holds(start); }}, &trail));
    game.Run(10);
    EXPECT_EQ(trail.TicksAfterStart(), GetParam().ticksLater);
}

// With a start on frame 3, the condition for the fourth tick first holds on frame 7, which gives
// 4. A condition that is already true still waits for the next tick. One that holds on the start
// frame alone gives an empty list, because that frame does not count.
INSTANTIATE_TEST_SUITE_P(
    Conditions, UntilTest,
    ::testing::Values(
        UntilCase{"AlreadyTrue", [](std::uint64_t) { return true; }, {1}},
        UntilCase{"TrueOnlyOnTheStartTick", [](std::uint64_t s) { return Now() == s; }, {}},
        UntilCase{"TrueFromTheFourthTick", [](std::uint64_t s) { return Now() >= s + 4; }, {4}},
        UntilCase{"TrueOnlyOnTheFourthTick", [](std::uint64_t s) { return Now() == s + 4; }, {4}}),
    engine_test::CaseName{});

struct SideEffectCase {
    const char* name;
    // What the condition does to its own routine's owner before it answers.
    std::function<void(Host& owner)> effect;
};

// Waits on a condition that ends its own routine, then reads its captures.
Routine UntilItEndsItself(Host* host, std::function<void(Host&)> effect, Trail* trail) {
    FrameGuard guard(*trail);
    trail->started = Now();
    // Named first: GCC 12 destroys the temporaries of a co_await operand twice.
    const Until ended{[host, effect, trail] {
        effect(*host);
        // Reads a capture after the effect has run, and answers true because `started` was set
        // above. The condition therefore asks for a resume that the ended routine must not get.
        return trail->started.has_value();
    }};
    co_await ended;
    trail->resumes.push_back(Now());
}

class ConditionEndsItsRoutineTest : public RoutineTest,
                                    public ::testing::WithParamInterface<SideEffectCase> {};

TEST_P(ConditionEndsItsRoutineTest, TheRoutineEndsWithoutResuming) {
    Host& host = SpawnHost();
    // The handle has to be stored before the first tick tries the condition, since the StopRoutine
    // case reads it from there.
    host.handle = host.StartRoutine(UntilItEndsItself(&host, GetParam().effect, &trail));
    game.Run(3);
    EXPECT_EQ(trail.resumes, Frames{});
    EXPECT_TRUE(trail.frameDestroyed);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, ConditionEndsItsRoutineTest,
    ::testing::Values(
        SideEffectCase{"StopRoutine", [](Host& owner) { owner.StopRoutine(owner.handle); }},
        SideEffectCase{"StopAllRoutines", [](Host& owner) { owner.StopAllRoutines(); }},
        SideEffectCase{"Deactivation", [](Host& owner) { owner.sceneObject().SetActive(false); }}),
    engine_test::CaseName{});

// --- Order

TEST_F(RoutineTest, RoutinesDueOnTheSameTickResumeInStartOrder) {
    Host& first = SpawnHost();
    Host& second = SpawnHost();
    std::vector<std::string> heard;
    first.StartRoutine(Chant("a", 3, Seconds{0}, &heard));
    second.StartRoutine(Chant("b", 1, NextFrame{}, &heard));
    first.StartRoutine(Chant("c", 3, Until{[] { return true; }}, &heard));
    game.Run(2);
    second.StartRoutine(Chant("d", 3, RealSeconds{0}, &heard));
    game.Tick();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c", "a", "c", "a", "c", "d"}));
}

// --- Stopping

TEST_F(RoutineTest, StopRoutineDestroysTheFrameAtOnce) {
    Host& host = SpawnHost();
    const engine::RoutineHandle handle = host.StartRoutine(EveryTick(&trail));
    game.Run(2);
    host.StopRoutine(handle);
    // No tick is played between the stop and this check, so the frame must be gone when
    // StopRoutine returns.
    EXPECT_TRUE(trail.frameDestroyed);
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatRoutine) {
    Host& host = SpawnHost();
    const engine::RoutineHandle handle = host.StartRoutine(EveryTick(&trail));
    host.StartRoutine(EveryTick(&other));
    game.Run(2);
    host.StopRoutine(handle);
    game.Run(3);
    // Both routines belong to one host. The stopped one keeps its two resumes, while the other
    // goes on through all 2 + 3 ticks. Comparing them as a pair shows both lists when either is
    // wrong.
    EXPECT_EQ(std::make_pair(trail.TicksAfterStart(), other.TicksAfterStart()),
              std::make_pair(std::vector<int>{1, 2}, std::vector<int>{1, 2, 3, 4, 5}));
}

enum class StopBy { ItsHandle, StopAllRoutines };

// Stops itself while its own body is running. A coroutine may be destroyed only while it is
// suspended, so the body carries on after the stop call until its next wait, and the frame can go
// only after that.
Routine StopsItselfOnFirstResume(Host* host, StopBy by, Trail* trail) {
    FrameGuard guard(*trail);
    trail->started = Now();
    co_await NextFrame{};
    trail->resumes.push_back(Now());
    if (by == StopBy::ItsHandle) {
        host->StopRoutine(host->handle);
    } else {
        host->StopAllRoutines();
    }
    co_await NextFrame{};
    // Reached only if the stopped routine is resumed again, which would add a second offset to the
    // trail.
    trail->resumes.push_back(Now());
}

class SelfStopTest : public RoutineTest, public ::testing::WithParamInterface<StopBy> {};

TEST_P(SelfStopTest, ARoutineThatStopsItselfNeverResumesAgain) {
    Host& host = SpawnHost();
    host.handle = host.StartRoutine(StopsItselfOnFirstResume(&host, GetParam(), &trail));
    game.Run(5);
    EXPECT_EQ(trail.TicksAfterStart(), std::vector<int>{1});
}

TEST_P(SelfStopTest, ARoutineThatStopsItselfHasItsFrameDestroyed) {
    Host& host = SpawnHost();
    host.handle = host.StartRoutine(StopsItselfOnFirstResume(&host, GetParam(), &trail));
    // The first tick brings the resume that stops the routine; the second leaves room for the
    // frame to be destroyed after that tick.
    game.Run(2);
    EXPECT_TRUE(trail.frameDestroyed);
}

INSTANTIATE_TEST_SUITE_P(Ways, SelfStopTest,
                         ::testing::Values(StopBy::ItsHandle, StopBy::StopAllRoutines),
                         [](const auto& tested) {
                             return tested.param == StopBy::ItsHandle ? "ByItsHandle"
                                                                      : "ByStopAllRoutines";
                         });

// --- The owner going away

struct OwnerGoneCase {
    const char* name;
    // Done from another behaviour's Update; `parent` holds the routine's owner.
    std::function<void(Host& owner, SceneObject& parent)> act;
};

class OwnerGoneTest : public RoutineTest, public ::testing::WithParamInterface<OwnerGoneCase> {
protected:
    // Starts a routine on a behaviour below a parent, acts on tick 3, plays that tick.
    void PlayUntilActed() {
        SceneObject& parent = SceneObject::Create("Parent");
        Host& owner = SpawnHost(&parent);
        owner.StartRoutine(EveryTick(&trail));
        parentRef = &parent;
        ownerObject = &owner.sceneObject();
        // Starting the routine first and acting on tick 3 means it has already been running for
        // some ticks when its owner goes away.
        engine_test::CueAt(3, [&owner, &parent] { GetParam().act(owner, parent); });
        game.Run(3);
    }

    // Refs and not plain pointers, because some of the acts destroy these objects and the test
    // that brings them back has to be able to tell.
    Ref<SceneObject> parentRef;
    Ref<SceneObject> ownerObject;
};

TEST_P(OwnerGoneTest, TheRoutineFrameIsDestroyedByTheEndOfThatTick) {
    PlayUntilActed();
    // Checked right after tick 3 with no further tick, so putting the destruction off to the next
    // tick would fail.
    EXPECT_TRUE(trail.frameDestroyed);
}

TEST_P(OwnerGoneTest, TheRoutineNeverResumesAgainEvenWhenTheObjectComesBack) {
    PlayUntilActed();
    // An object that was destroyed tests false and is skipped. The others are switched on again,
    // which must not revive a routine that ended when they were switched off.
    for (const Ref<SceneObject>& object : {parentRef, ownerObject}) {
        if (object) {
            object->SetActive(true);
        }
    }
    game.Run(5);
    // Tick 3 itself is allowed, so the test does not depend on whether routines resume before or
    // after the action within that tick. The check also passes for an empty list.
    EXPECT_THAT(trail.resumes, ::testing::Each(::testing::Le(3u)));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OwnerGoneTest,
    ::testing::Values(
        OwnerGoneCase{"ObjectDestroyed",
                      [](Host& owner, SceneObject&) { engine::Destroy(owner.sceneObject()); }},
        OwnerGoneCase{"ParentDestroyed",
                      [](Host&, SceneObject& parent) { engine::Destroy(parent); }},
        OwnerGoneCase{"BehaviourDestroyed",
                      [](Host& owner, SceneObject&) { engine::Destroy(owner); }},
        OwnerGoneCase{"ObjectDeactivated",
                      [](Host& owner, SceneObject&) { owner.sceneObject().SetActive(false); }},
        OwnerGoneCase{"ParentDeactivated",
                      [](Host&, SceneObject& parent) { parent.SetActive(false); }},
        OwnerGoneCase{"MovedBelowAnInactiveObject",
                      [](Host& owner, SceneObject&) {
                          // The owner's own active flag is not touched here; it becomes inactive
                          // only through its new parent.
                          SceneObject& shelf = SceneObject::Create("Shelf");
                          shelf.SetActive(false);
                          owner.sceneObject().SetParent(&shelf);
                      }}),
    engine_test::CaseName{});

// --- Owners that cannot run routines

struct InactiveOwnerCase {
    const char* name;
    // Makes a behaviour that is not active in a loaded scene; `keep` may take its object.
    std::function<Host&(std::unique_ptr<SceneObject>& keep)> make;
};

class InactiveOwnerTest : public RoutineTest,
                          public ::testing::WithParamInterface<InactiveOwnerCase> {
protected:
    // Builds a new owner on each call, so a test calls it once and keeps the reference.
    Host& Owner() { return GetParam().make(kept); }

    // Holds the detached object, which no scene owns. Without it the object would be destroyed
    // when `make` returns, and the Host reference would dangle.
    std::unique_ptr<SceneObject> kept;
};

TEST_P(InactiveOwnerTest, StartRoutineLogsAnErrorAndReturnsAnEmptyHandle) {
    Host& owner = Owner();
    // Created after the owner, so that only what is logged from StartRoutine on is searched.
    engine::LogCapture log;
    const engine::RoutineHandle handle = owner.StartRoutine(WaitOnce(NextFrame{}, &trail));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.Contains("StartRoutine", engine::LogLevel::Error));
}

TEST_P(InactiveOwnerTest, TheRefusedRoutineNeverRuns) {
    Host& owner = Owner();
    owner.StartRoutine(WaitOnce(NextFrame{}, &trail));
    game.Run(3);
    // Still empty after three ticks, so not even the part of the body before its first wait has
    // run.
    EXPECT_EQ(trail.started, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, InactiveOwnerTest,
    ::testing::Values(InactiveOwnerCase{"InactiveObject",
                                        [](std::unique_ptr<SceneObject>&) -> Host& {
                                            // The lambdas spell out Host& as their return type,
                                            // because a deduced one would drop the reference and
                                            // return a copy of the behaviour.
                                            SceneObject& object = SceneObject::Create("Off");
                                            object.SetActive(false);
                                            return object.AddComponent<Host>();
                                        }},
                      InactiveOwnerCase{
                          "InactiveParent",
                          [](std::unique_ptr<SceneObject>&) -> Host& {
                              // The child is left active itself, so the refusal has to come from
                              // looking at its parents too.
                              SceneObject& parent = SceneObject::Create("Off");
                              parent.SetActive(false);
                              return SceneObject::Create("On", &parent).AddComponent<Host>();
                          }},
                      InactiveOwnerCase{"DormantObject",
                                        [](std::unique_ptr<SceneObject>& keep) -> Host& {
                                            keep = SceneObject::CreateDetached("Template");
                                            return keep->AddComponent<Host>();
                                        }}),
    engine_test::CaseName{});

}  // namespace
