// What a stage pays to spawn and destroy many bodies at once, and to run many step routines.
// Each spawn and destroy benchmark takes the number of bodies as its argument: the time per
// body (items per second) must stay flat as the count grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/routine/Routine.h"

namespace {

constexpr int kRoutines = 1000;
// Long enough for resting bodies to fall asleep.
constexpr int kSettleTicks = 60;
constexpr int kPerRow = 200;
constexpr float kRadius = 0.05f;
constexpr float kSpacing = 0.4f;

// A drop's own clock, as a rain drop or a bullet has: one routine waiting out its life.
class Lifetime final : public engine::Behaviour {
public:
    void Start() override { StartRoutine(Live()); }

private:
    static engine::Routine Live() { co_await engine::Wait::Seconds(60.0); }
};

// Resumes every tick, the busiest kind of routine.
class Ticker final : public engine::Behaviour {
public:
    int* resumes = nullptr;

    void Start() override { StartRoutine(Count(resumes)); }

private:
    static engine::Routine Count(int* resumes) {
        for (;;) {
            co_await engine::Wait::NextFrame();
            ++*resumes;
        }
    }
};

void RegisterSpawnComponents() {
    static const bool registered = [] {
        engine::RegisterEngineComponents();
        engine::ComponentRegistry::Get()
            .Describe<Lifetime>("BenchLifetime")
            .Base<engine::Behaviour>();
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        return true;
    }();
    benchmark::DoNotOptimize(registered);
}

// A small dynamic ball with its own clock, as a template the stage copies.
std::unique_ptr<engine::SceneObject> DropTemplate() {
    auto drop = engine::SceneObject::CreateDetached("Drop");
    drop->AddComponent<engine::PhysicsBody>().SetMass(0.05f);
    drop->AddComponent<engine::CircleCollider>().SetRadius(kRadius);
    drop->AddComponent<Lifetime>();
    return drop;
}

// Ground with as many drops already resting on it, asleep, so the stage's lists are as long as
// what is spawned.
struct RainStage {
    engine::Application app{engine::ApplicationConfig{}};
    std::unique_ptr<engine::SceneObject> drop = DropTemplate();
    std::vector<engine::Ref<engine::SceneObject>> spawned;

    explicit RainStage(int resident) {
        engine::SceneObject& ground = engine::SceneObject::Create("Ground");
        ground.transform().localPosition = {0.0f, -0.5f, 0.0f};
        ground.AddComponent<engine::BoxCollider>().SetSize({2000.0f, 1.0f});
        for (int i = 0; i < resident; ++i) {
            engine::Instantiate(*drop).transform().localPosition = {
                -10.0f - 2.0f * kRadius * static_cast<float>(i), kRadius, 0.0f};
        }
        app.Run(kSettleTicks);
    }

    // `count` drops in a grid above the ground, starting at x = `left`, far enough apart that
    // Box2D pairs none of them.
    void Spawn(int count, float left) {
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& copy = engine::Instantiate(*drop);
            copy.transform().localPosition = {left + kSpacing * static_cast<float>(i % kPerRow),
                                              5.0f + kSpacing * static_cast<float>(i / kPerRow),
                                              0.0f};
            spawned.emplace_back(&copy);
        }
    }

    // Destroys what Spawn made, oldest first, as drops that land in the order they fell.
    void DestroySpawned() {
        for (const auto& object : spawned) {
            if (object) {
                engine::Destroy(*object);
            }
        }
        spawned.clear();
    }
};

// Instantiating `count` drops and the tick that wakes, starts and steps them; destroying them
// runs untimed.
void BM_SpawnDrops(benchmark::State& state) {
    RegisterSpawnComponents();
    const int count = static_cast<int>(state.range(0));
    RainStage stage(count);
    for (auto _ : state) {
        stage.Spawn(count, 0.0f);
        stage.app.Tick();
        state.PauseTiming();
        stage.DestroySpawned();
        stage.app.Tick();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SpawnDrops)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Destroying `count` drops: the calls and the tick's destruction phase that runs their hooks
// and frees them. Spawning and the rest of the tick run untimed.
void BM_DestroyDrops(benchmark::State& state) {
    RegisterSpawnComponents();
    const int count = static_cast<int>(state.range(0));
    RainStage stage(count);
    for (auto _ : state) {
        state.PauseTiming();
        stage.Spawn(count, 0.0f);
        stage.app.Tick();
        state.ResumeTiming();
        stage.DestroySpawned();
        stage.app.world().FlushDestroyed();
        state.PauseTiming();
        stage.app.Tick();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DestroyDrops)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// One tick with 1,000 routines that each resume in it, one per behaviour; time is per tick.
void BM_Tick_1000Routines(benchmark::State& state) {
    RegisterSpawnComponents();
    engine::Application app{engine::ApplicationConfig{}};
    int resumes = 0;
    for (int i = 0; i < kRoutines; ++i) {
        engine::SceneObject::Create("Ticker").AddComponent<Ticker>().resumes = &resumes;
    }
    app.Run(2);
    resumes = 0;
    for (auto _ : state) {
        app.Tick();
    }
    if (resumes != static_cast<int>(state.iterations()) * kRoutines) {
        state.SkipWithError("not every routine resumed once per tick");
    }
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_Tick_1000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace
