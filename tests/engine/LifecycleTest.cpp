// The lifecycle of behaviours: when each hook runs, in what order, when destroyed things go, and
// what survives a scene load.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TemplateLoader.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine_test::PrintTo;
using Lines = std::vector<std::string>;

// One journal for the whole process, because recorders are made deep inside templates and have no
// other way to reach the test. It outlives each test, so the fixtures clear it when they start.
Lines& Journal() {
    static Lines lines;
    return lines;
}

// Takes what the journal holds, leaving it empty.
Lines TakeJournal() {
    return std::exchange(Journal(), {});
}

// Takes the journal, keeping only the lines of the recorders labelled `label`.
Lines TakeJournalOf(const std::string& label) {
    // The whole journal is emptied, so lines of other labels are lost and cannot be asked for
    // afterwards.
    Lines kept;
    for (std::string& line : TakeJournal()) {
        // The dot belongs to the comparison: without it, the label "b" would also match the lines
        // of "b1".
        if (line.starts_with(label + ".")) {
            kept.push_back(std::move(line));
        }
    }
    return kept;
}

// Writes every hook it receives to the journal as "label.Hook".
class Recorder : public engine::Behaviour {
public:
    // Needed to build a recorder from a template, where the label is filled in afterwards as a
    // field. The other constructor serves AddComponent.
    Recorder() = default;
    explicit Recorder(std::string text) : label(std::move(text)) {}

    std::string label;
    // Asks to be kept across scene loads when it wakes.
    bool keep = false;

    void Awake() override {
        Note("Awake");
        if (keep) {
            // Works for a root object only. On a child the call logs a warning and leaves it where
            // it is.
            engine::DontDestroyOnLoad(sceneObject());
        }
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) const { Journal().push_back(label + "." + hook); }
};

// A recorder that leaves a recorder labelled "debris" behind when destroyed: below itself, or as a
// new root.
class Leaver : public Recorder {
public:
    Leaver() = default;
    Leaver(std::string text, bool below) : Recorder(std::move(text)), belowItself(below) {}

    bool belowItself = false;

    void OnDestroy() override {
        // The base goes first so that "label.OnDestroy" stands in the journal before the hooks of
        // the debris.
        Recorder::OnDestroy();
        // This creates an object in the middle of a destruction, either below the object that is
        // going away or beside it as a root. Both must be cleaned up as well, which two tests
        // below check.
        SceneObject::Create("Debris", belowItself ? &sceneObject() : nullptr)
            .AddComponent<Recorder>("debris");
    }
};

void DescribeTypes() {
    engine::RegisterEngineComponents();
    auto& registry = engine::ComponentRegistry::Get();
    registry.Describe<Recorder>("EngineTestRecorder")
        .Base<engine::Behaviour>()
        .Field("label", &Recorder::label)
        .Field("keep", &Recorder::keep);
    // Describing Recorder as the base lets a leaver in a template set "label" and "keep" too.
    registry.Describe<Leaver>("EngineTestLeaver")
        .Base<Recorder>()
        .Field("belowItself", &Leaver::belowItself);
}

std::unique_ptr<SceneObject> Build(std::string_view text) {
    engine::TemplateLoadResult built = engine::BuildTemplateFromText(text, "Test.json");
    // The first error is read only when the check fails, and then the list has at least one, so
    // front() is valid.
    EXPECT_TRUE(built.errors.empty()) << built.errors.front();
    // The caller owns the template. Where it is passed straight on as *Build(...), it is gone at
    // the end of that statement, so a copy must not depend on it afterwards.
    return std::move(built.root);
}

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() {
        DescribeTypes();
        // Removes what objects of the previous test wrote, including hooks that ran while its
        // world was torn down.
        Journal().clear();
    }

    Recorder& Spawn(const std::string& label, SceneObject* parent = nullptr) {
        // Object and recorder share the label, so the same word identifies both in names and in
        // journal lines.
        return SceneObject::Create(label, parent).AddComponent<Recorder>(label);
    }

    engine_test::TickingWorld game;
};

// --- Waking

struct ArrivalCase {
    const char* name;
    // Brings a recorder labelled "r" into the running scene, active.
    std::function<void()> bringIn;
};

class ArrivalTest : public LifecycleTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, AwakeAndOnEnableRunAtOnce) {
    GetParam().bringIn();
    // No tick has run yet, so both hooks must have come from the call that brought the recorder
    // in.
    EXPECT_EQ(TakeJournal(), (Lines{"r.Awake", "r.OnEnable"}));
}

TEST_P(ArrivalTest, StartAndTheFirstUpdateWaitForTheNextTick) {
    GetParam().bringIn();
    // Drops the hooks of the arrival, so that the next tick is seen alone.
    TakeJournal();
    game.Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"r.Start", "r.Update"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ArrivalTest,
    ::testing::Values(
        ArrivalCase{"AddComponentOnAnActiveObject",
                    [] { SceneObject::Create("Host").AddComponent<Recorder>("r"); }},
        ArrivalCase{"InstantiateOfATemplate",
                    [] {
                        engine::Instantiate(*Build(
                            R"({"components": [{"type": "EngineTestRecorder", "label": "r"}]})"));
                    }},
        ArrivalCase{"AddChildOfABuiltTreeBelowALiveObject",
                    [] {
                        // Built outside the world, so the recorder has nothing to wake for until
                        // AddChild places the tree below a live object.
                        auto tree = SceneObject::CreateDetached("Tree");
                        tree->AddComponent<Recorder>("r");
                        SceneObject::Create("Host").AddChild(std::move(tree));
                    }}),
    engine_test::CaseName{});

TEST_F(LifecycleTest, ABehaviourSpawnedDuringAnUpdateStartsOnTheNextTickBeforeItsFirstUpdate) {
    engine_test::CueAt(2, [this] { Spawn("late"); });
    game.Run(2);
    // Taken before the third tick, to keep what happened in the tick of the spawn apart from what
    // follows it.
    const Lines spawnTick = TakeJournal();
    game.Tick();
    EXPECT_EQ(spawnTick, (Lines{"late.Awake", "late.OnEnable"}));
    EXPECT_EQ(TakeJournal(), (Lines{"late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, ABehaviourEnabledDuringAnUpdateStartsOnTheNextTickBeforeItsFirstUpdate) {
    Recorder* late = nullptr;
    // The pointer is still null here and is captured by reference. It only has to be set before
    // tick 2. The cue is made first, so it enables the recorder before the recorder's own turn to
    // update has come.
    engine_test::CueAt(2, [&] { late->SetEnabled(true); });
    late = engine::Instantiate(*Build(R"({"components": [
        {"type": "EngineTestRecorder", "label": "late", "enabled": false}]})"))
               .GetComponent<Recorder>();
    game.Run(1);
    // Clears what the disabled recorder wrote on arrival, leaving only the effect of enabling it.
    TakeJournal();
    game.Tick();
    const Lines enableTick = TakeJournal();
    game.Tick();
    EXPECT_EQ(enableTick, Lines{"late.OnEnable"});
    EXPECT_EQ(TakeJournal(), (Lines{"late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderNotSceneOrder) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B");
    SceneObject& c = SceneObject::Create("C", &a);
    // The components are added in an order that differs from the tree. Walking the scene would
    // visit A, then its child C, then B, and give third, second, first.
    b.AddComponent<Recorder>("first");
    Recorder& second = c.AddComponent<Recorder>("second");
    a.AddComponent<Recorder>("third");
    game.Tick();
    TakeJournal();
    game.Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"first.Update", "second.Update", "third.Update"}));

    // A behaviour added after a removal has to go to the end and not into the gap, so "fourth"
    // comes after "third".
    engine::Destroy(second);
    Spawn("fourth");
    // This tick carries out the destruction and starts the new recorder. The one after it holds
    // updates alone.
    game.Tick();
    TakeJournal();
    game.Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"first.Update", "third.Update", "fourth.Update"}));
}

struct InactiveTemplateCase {
    const char* name;
    const char* text;
    // The inactive object, from the copy's root.
    const char* inactive;
};

class InactiveTemplateTest : public LifecycleTest,
                             public ::testing::WithParamInterface<InactiveTemplateCase> {};

TEST_P(InactiveTemplateTest, ACopyOfItSleepsThroughTicks) {
    engine::Instantiate(*Build(GetParam().text));
    game.Run(3);
    // An inactive object does not even get Awake, so the journal stays completely empty.
    EXPECT_EQ(TakeJournal(), Lines{});
}

TEST_P(InactiveTemplateTest, ACopyOfItWakesWhenActivated) {
    SceneObject& copy = engine::Instantiate(*Build(GetParam().text));
    // Some ticks pass first, to show that waking late works just like waking on arrival.
    game.Run(3);
    // The hooks are expected directly after this call, without another tick. The path "." finds
    // the root of the copy itself.
    copy.Find(GetParam().inactive)->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Lines{"r.Awake", "r.OnEnable"}));
}

const InactiveTemplateCase kInactiveTemplates[] = {
    {"InactiveRoot",
     R"({"active": false, "components": [{"type": "EngineTestRecorder", "label": "r"}]})", "."},
    {"InactiveChild",
     R"({"children": [{"name": "Child", "active": false,
                       "components": [{"type": "EngineTestRecorder", "label": "r"}]}]})",
     "Child"},
};

INSTANTIATE_TEST_SUITE_P(Templates, InactiveTemplateTest, ::testing::ValuesIn(kInactiveTemplates),
                         engine_test::CaseName{});

// --- Destruction

struct DestroyHooksCase {
    const char* name;
    // Puts a recorder labelled "r" on or below the object about to be destroyed.
    std::function<void(SceneObject& doomed)> setUp;
    // What must be heard during the destruction alone. Hooks that ran during setup are thrown away
    // before it.
    Lines hooks;
};

class DestroyHooksTest : public LifecycleTest,
                         public ::testing::WithParamInterface<DestroyHooksCase> {};

TEST_P(DestroyHooksTest, DestroyingTheObjectRunsTheHooksOfWhatWasAwakeAndEnabled) {
    SceneObject& doomed = SceneObject::Create("Doomed");
    GetParam().setUp(doomed);
    // Lets an active recorder get past Start, so that the destruction meets it in normal running
    // state.
    game.Tick();
    TakeJournal();
    engine::Destroy(doomed);
    // Destroy only marks the object. Flushing directly carries it out without a tick, so no Update
    // gets mixed into the journal.
    game.world().FlushDestroyed();
    EXPECT_EQ(TakeJournal(), GetParam().hooks);
}

INSTANTIATE_TEST_SUITE_P(
    Behaviours, DestroyHooksTest,
    ::testing::Values(
        DestroyHooksCase{"Enabled",
                         [](SceneObject& doomed) { doomed.AddComponent<Recorder>("r"); },
                         {"r.OnDisable", "r.OnDestroy"}},
        DestroyHooksCase{
            "Disabled",
            [](SceneObject& doomed) { doomed.AddComponent<Recorder>("r").SetEnabled(false); },
            {"r.OnDestroy"}},
        DestroyHooksCase{"OnAChild",
                         [](SceneObject& doomed) {
                             SceneObject::Create("Child", &doomed).AddComponent<Recorder>("r");
                         },
                         {"r.OnDisable", "r.OnDestroy"}},
        DestroyHooksCase{"OnAChildDeactivatedAfterWaking",
                         [](SceneObject& doomed) {
                             SceneObject& child = SceneObject::Create("Child", &doomed);
                             child.AddComponent<Recorder>("r");
                             // OnDisable runs here and is discarded with the setup, so the
                             // destruction itself has only OnDestroy left to call.
                             child.SetActive(false);
                         },
                         {"r.OnDestroy"}},
        DestroyHooksCase{"OnAnInactiveChildThatNeverWoke",
                         [](SceneObject& doomed) {
                             SceneObject& child = SceneObject::Create("Child", &doomed);
                             // Must come before the component is added: the recorder then never
                             // wakes, and what never woke hears neither OnDisable nor OnDestroy.
                             child.SetActive(false);
                             child.AddComponent<Recorder>("r");
                         },
                         {}}),
    engine_test::CaseName{});

TEST_F(LifecycleTest, WhatOnDestroyAddsBelowTheDyingObjectIsDestroyedWithIt) {
    Leaver& leaver = SceneObject::Create("Doomed").AddComponent<Leaver>("doomed", true);
    TakeJournal();
    // Marked before the first tick, the object still starts and updates in it and goes at its end.
    engine::Destroy(leaver.sceneObject());
    // The second tick would show a debris.Start if the debris had outlived its parent.
    game.Run(2);
    EXPECT_EQ(TakeJournal(),
              (Lines{"doomed.Start", "doomed.Update", "doomed.OnDisable", "doomed.OnDestroy",
                     "debris.Awake", "debris.OnEnable", "debris.OnDisable", "debris.OnDestroy"}));
}

TEST_F(LifecycleTest, AnObjectDestroyedDuringATickStillUpdatesThatTickAndGoesAtItsEnd) {
    Ref<SceneObject> doomed;
    // The cue is created before the doomed object and so updates before it. The object is
    // therefore already marked when its own Update comes, and still gets it.
    engine_test::CueAt(2, [&] { engine::Destroy(*doomed); });
    doomed = &Spawn("doomed").sceneObject();
    game.Tick();
    TakeJournal();
    game.Tick();
    EXPECT_EQ(TakeJournal(), (Lines{"doomed.Update", "doomed.OnDisable", "doomed.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingManySiblingsAndAChildOfOneInATickLeavesTheRestInOrder) {
    SceneObject& parent = SceneObject::Create("Parent");
    std::vector<Ref<SceneObject>> children;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        // Held as references rather than plain pointers, because some of these children are
        // destroyed below.
        children.emplace_back(&Spawn(name, &parent).sceneObject());
    }
    Spawn("b1", children[1].Get());
    game.Tick();
    TakeJournal();
    // Out of order on purpose: d, b and e go, in the first, middle and last position of what is
    // removed, and a and c must remain in their old order.
    for (int doomed : {3, 1, 4}) {
        engine::Destroy(*children[static_cast<std::size_t>(doomed)]);
    }
    // This child is below b, which is already marked, so it is due for destruction twice. Its
    // hooks must still run once.
    engine::Destroy(*children[1]->Child(0));
    game.world().FlushDestroyed();
    Lines left;
    for (const auto& child : parent.children()) {
        left.push_back(child->name);
    }
    // Both results are compared as one pair, so a failure shows the remaining children and the
    // hooks together.
    EXPECT_EQ(std::make_pair(left, TakeJournalOf("b1")),
              std::make_pair(Lines{"a", "c"}, Lines{"b1.OnDisable", "b1.OnDestroy"}));
}

TEST_F(LifecycleTest, ARefToADestroyedObjectReadsNullOnlyAfterTheFlush) {
    Ref<SceneObject> doomed = &Spawn("doomed").sceneObject();
    engine::Destroy(*doomed);
    // Read into a variable before the flush, as the same reference gives a different answer
    // afterwards.
    const bool beforeFlush = static_cast<bool>(doomed);
    game.world().FlushDestroyed();
    EXPECT_EQ(std::make_pair(beforeFlush, static_cast<bool>(doomed)), std::make_pair(true, false));
}

struct ComponentGoneCase {
    const char* name;
    // Receives both the recorder and the parent of its object, so that each case can destroy at
    // its own level: the component, its object or the parent above.
    std::function<void(Recorder& recorder, SceneObject& parent)> destroy;
};

class ComponentGoneTest : public LifecycleTest,
                          public ::testing::WithParamInterface<ComponentGoneCase> {};

TEST_P(ComponentGoneTest, ARefToTheComponentReadsNull) {
    SceneObject& parent = SceneObject::Create("Parent");
    Recorder& recorder = Spawn("r", &parent);
    Ref<Recorder> ref = &recorder;
    GetParam().destroy(recorder, parent);
    game.world().FlushDestroyed();
    // The reference is to the component, so it must also notice when the component goes as part of
    // something larger.
    EXPECT_FALSE(ref);
}

const ComponentGoneCase kComponentGone[] = {
    {"ComponentDestroyed", [](Recorder& recorder, SceneObject&) { engine::Destroy(recorder); }},
    {"ObjectDestroyed",
     [](Recorder& recorder, SceneObject&) { engine::Destroy(recorder.sceneObject()); }},
    {"ParentDestroyed", [](Recorder&, SceneObject& parent) { engine::Destroy(parent); }},
};

INSTANTIATE_TEST_SUITE_P(Ways, ComponentGoneTest, ::testing::ValuesIn(kComponentGone),
                         engine_test::CaseName{});

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObjectWithoutIt) {
    Recorder& recorder = Spawn("r");
    // Fetched while the recorder exists. After the flush the recorder can no longer be asked for
    // its object.
    Ref<SceneObject> object = &recorder.sceneObject();
    engine::Destroy(recorder);
    game.world().FlushDestroyed();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
}

struct DelayCase {
    const char* name;
    double delay;
    float timeScale;
    // Delays run in game time at sixty ticks a second: 0.5 seconds take 30 ticks, and at half
    // speed 0.5 / 0.5 * 60 = 60.
    int ticks;
};

class DelayedDestroyTest : public LifecycleTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestroyTest, TheObjectGoesOnTheTickTheDelayRunsOut) {
    const DelayCase& c = GetParam();
    // Moves the clock away from zero, so a delay measured from the start of the run instead of
    // from the call would end too early.
    game.Run(10);
    engine::Time::SetTimeScale(c.timeScale);
    Ref<SceneObject> doomed = &SceneObject::Create("Doomed");
    engine::Destroy(*doomed, c.delay);
    // Stops one tick short of the deadline. With a delay of a single tick this runs none at all.
    game.Run(c.ticks - 1);
    const bool aliveOneTickBefore = static_cast<bool>(doomed);
    game.Tick();
    EXPECT_EQ(std::make_pair(aliveOneTickBefore, static_cast<bool>(doomed)),
              std::make_pair(true, false));
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayedDestroyTest,
                         ::testing::Values(DelayCase{"HalfASecond", 0.5, 1.0f, 30},
                                           DelayCase{"OneTick", 1.0 / 60.0, 1.0f, 1},
                                           DelayCase{"TwoSeconds", 2.0, 1.0f, 120},
                                           DelayCase{"HalfASecondAtHalfSpeed", 0.5, 0.5f, 60}),
                         engine_test::CaseName{});

// --- Finding

class FindTest : public LifecycleTest {
protected:
    FindTest() {
        // These objects exist before anything a test spawns, so a search that ignored activity
        // would come upon them first.
        SceneObject& hidden = SceneObject::Create("Hidden");
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>("hidden");
        SceneObject& hiddenParent = SceneObject::Create("HiddenParent");
        hiddenParent.SetActive(false);
        // This child is active itself and hidden only by its parent, which a check of its own flag
        // alone would miss.
        SceneObject::Create("Child", &hiddenParent).AddComponent<Recorder>("hidden child");
    }
};

TEST_F(FindTest, FindObjectOfTypeSkipsInactiveObjectsForTheFirstActiveOne) {
    Spawn("shown");
    const Recorder* found = engine::FindObjectOfType<Recorder>();
    // A failed search gives "none" and an ordinary test failure instead of a read through a null
    // pointer.
    EXPECT_EQ(found ? found->label : "none", "shown");
}

TEST_F(FindTest, FindObjectOfTypeFindsNothingOnInactiveObjects) {
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
}

// --- Keeping across scene loads

TEST_F(LifecycleTest, DontDestroyOnLoadOfAChildLogsAWarningAndLeavesItInPlace) {
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& child = SceneObject::Create("Child", &parent);
    // Has to exist before the call, since it captures what is logged during its lifetime.
    engine::LogCapture log;
    engine::DontDestroyOnLoad(child);
    EXPECT_TRUE(log.Contains("DontDestroyOnLoad", engine::LogLevel::Warning));
    EXPECT_EQ(child.parent(), &parent);
}

std::vector<std::string> RootNames(const engine::Scene& scene) {
    std::vector<std::string> names;
    for (const auto& root : scene.roots()) {
        names.push_back(root->name);
    }
    return names;
}

// Two scenes: the first has a root that keeps itself across loads, one that does not, and one that
// leaves debris when destroyed.
class SceneLoadTest : public ::testing::Test {
protected:
    SceneLoadTest() {
        DescribeTypes();
        Journal().clear();
        assets.Write("Scenes/First", R"({"name": "First", "children": [
            {"name": "Kept", "children": [{"name": "Cargo"}],
             "components": [{"type": "EngineTestRecorder", "label": "kept", "keep": true}]},
            {"name": "Left", "components": [{"type": "EngineTestRecorder", "label": "left"}]},
            {"name": "Leaver",
             "components": [{"type": "EngineTestLeaver", "label": "leaver"}]}]})");
        assets.Write("Scenes/Second", R"({"name": "Second", "children": [{"name": "Arrived"}]})");
        // Created in the body and not as an initialised member, because the scene files must be
        // written first. The order of the list gives the scenes their indexes.
        app = std::make_unique<engine::Application>(
            engine::ApplicationConfig{assets.root(), {"Scenes/First", "Scenes/Second"}});
        app->Boot();
        // Uses up the first tick, so that Start is over and the tests see only what the load
        // causes.
        app->Tick();
        left = world().activeScene().Find("Left");
        // Runs last, so the journal begins empty with the first scene already awake and started.
        TakeJournal();
    }

    engine::World& world() { return app->world(); }
    // Asks for the second scene during a tick and plays that tick.
    void LoadSecondScene() {
        // The frame is the one about to be played, so the request comes from inside an Update. The
        // cue is itself a root of the first scene and is unloaded with it.
        engine_test::CueAt(world().clock().frame + 1, [] { engine::SceneManager::LoadScene(1); });
        app->Tick();
    }

    engine_test::AssetsFolder assets;
    // Declared after the assets, so the application is destroyed while its folder still exists.
    std::unique_ptr<engine::Application> app;
    Ref<SceneObject> left;
};

TEST_F(SceneLoadTest, TheKeptRootAndItsChildrenStayInTheSceneThatOutlivesLoads) {
    LoadSecondScene();
    EXPECT_EQ(RootNames(world().persistentScene()), std::vector<std::string>{"Kept"});
    // The cargo asks for nothing itself: it is kept because its root is.
    EXPECT_NE(world().persistentScene().Find("Kept/Cargo"), nullptr);
}

TEST_F(SceneLoadTest, TheOtherRootsAreDestroyedAndTheNewScenesRootsTakeTheirPlace) {
    LoadSecondScene();
    // The reference was taken before the load, so it shows that the old object is really gone and
    // not just missing from the new scene.
    EXPECT_FALSE(left);
    EXPECT_EQ(RootNames(world().activeScene()), std::vector<std::string>{"Arrived"});
}

TEST_F(SceneLoadTest, TheOtherRootsHearOnDisableAndOnDestroy) {
    LoadSecondScene();
    // The load does not cut the tick short: the root still updates in it and is disabled and
    // destroyed afterwards.
    EXPECT_EQ(TakeJournalOf("left"), (Lines{"left.Update", "left.OnDisable", "left.OnDestroy"}));
}

TEST_F(SceneLoadTest, TheKeptBehaviourIsNeitherDisabledNorDestroyedAndUpdatesOn) {
    LoadSecondScene();
    app->Tick();
    // One update from the tick that loads and one from the tick after it. Another Awake or Start
    // would mean that the object had been rebuilt instead of kept.
    EXPECT_EQ(TakeJournalOf("kept"), (Lines{"kept.Update", "kept.Update"}));
}

TEST_F(SceneLoadTest, WhatOnDestroyCreatesWhileTheSceneUnloadsIsDestroyedWithIt) {
    LoadSecondScene();
    // The leaver puts its debris down as a new root during the unload. This extra tick would bring
    // a debris.Start if that root had slipped into the second scene.
    app->Tick();
    EXPECT_EQ(TakeJournalOf("debris"),
              (Lines{"debris.Awake", "debris.OnEnable", "debris.OnDisable", "debris.OnDestroy"}));
}

}  // namespace
