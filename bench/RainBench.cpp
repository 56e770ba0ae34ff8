// The rain stage: the engine's tick from the release to the judgement against Box2D alone
// stepping the same bodies, and the cost of a thousand drops coming and going.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "Box2DCopy.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/SegmentRenderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "game/GameControler.h"
#include "game/Stage.h"
#include "game/hazards/Cloud.h"
#include "probe/Probe.h"

namespace {

constexpr int kRainLevel = 5;
constexpr int kDrops = 1000;

std::filesystem::path FindAssets() {
    const std::filesystem::path beside = engine::DefaultAssetsFolder();
    const std::filesystem::path above = beside.parent_path().parent_path() / "assets";
    return std::filesystem::exists(beside / "Stages") ? beside : above;
}

// The rain stage loaded and its hint drawn and released: the round falls for its full 3.5 s
// while the roof collects the drops.
struct RainRound {
    engine::ScratchFolder data{"inkguard-bench-"};
    std::unique_ptr<inkguard::Probe> probe;

    RainRound() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        inkguard::ProbeOptions options;
        options.assetsRoot = FindAssets();
        options.dataDir = data.path();
        options.level = kRainLevel;
        probe = std::make_unique<inkguard::Probe>(options);
        probe->Tick();
        probe->RunStep({{"tap", "Canvas/DrawArea"}});
        probe->RunStep({{"stroke", HintStroke()}});
    }
    nlohmann::json HintStroke() {
        nlohmann::json points = nlohmann::json::array();
        const auto* stage = engine::FindObjectOfType<inkguard::Stage>();
        const auto* drawing =
            stage && stage->hint ? stage->hint->GetComponent<engine::SegmentRenderer>() : nullptr;
        if (drawing) {
            for (const glm::vec3& p : drawing->positions) {
                points.push_back({p.x, p.y});
            }
        }
        return points;
    }
    bool Falling() { return probe->controller().m_state == inkguard::STATE::FALLING; }
    b2World& box2d() { return engine::PhysicsWorld::Find(probe->app().world())->box2d(); }
};

void Rain_EngineTick_ReleaseToJudgement(benchmark::State& state) {
    long long ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RainRound round;
        state.ResumeTiming();
        while (round.Falling()) {
            round.probe->Tick();
            ++ticks;
        }
        state.PauseTiming();
        round.probe.reset();
        state.ResumeTiming();
    }
    state.counters["tick"] = benchmark::Counter(
        static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(Rain_EngineTick_ReleaseToJudgement)->Unit(benchmark::kMillisecond);

// The same round's bodies, copied out of the engine at every tick and each stepped once by
// Box2D alone (after one untimed step that rebuilds the contacts a copy starts without).
void Rain_RawBox2DStep_SameBodies(benchmark::State& state) {
    std::vector<std::unique_ptr<b2World>> snapshots;
    {
        RainRound round;
        while (round.Falling()) {
            round.probe->Tick();
            snapshots.push_back(bench_support::CopyWorld(round.box2d()));
        }
    }
    long long ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<b2World>> worlds;
        for (const auto& snapshot : snapshots) {
            worlds.push_back(bench_support::CopyWorld(*snapshot));
            worlds.back()->Step(1.0f / 60.0f, engine::PhysicsWorld::kVelocityIterations,
                                engine::PhysicsWorld::kPositionIterations);
        }
        state.ResumeTiming();
        for (auto& world : worlds) {
            world->Step(1.0f / 60.0f, engine::PhysicsWorld::kVelocityIterations,
                        engine::PhysicsWorld::kPositionIterations);
            ++ticks;
        }
    }
    state.counters["tick"] = benchmark::Counter(
        static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bodiesAtJudgement"] = snapshots.empty() ? 0 : snapshots.back()->GetBodyCount();
}
BENCHMARK(Rain_RawBox2DStep_SameBodies)->Unit(benchmark::kMillisecond);

// A thousand drops made from the drop template under the cloud, as the cloud makes them, then
// destroyed; the tick that carries the destruction out is paused, so no physics step is timed.
void Rain_SpawnAndDestroy1000Drops(benchmark::State& state) {
    RainRound round;
    engine::SceneObject* dropTemplate = engine::Resources::Load("Prefabs/RainDrop");
    auto* cloud = engine::FindObjectOfType<inkguard::Cloud>();
    if (!dropTemplate || !cloud) {
        state.SkipWithError("the rain stage has no cloud or no drop template");
        return;
    }
    round.probe->controller().m_state = inkguard::STATE::NONE;
    engine::Time::SetTimeScale(0.0f);
    std::vector<engine::SceneObject*> drops(kDrops);
    for (auto _ : state) {
        for (int i = 0; i < kDrops; ++i) {
            engine::SceneObject& drop = engine::Instantiate(*dropTemplate, &cloud->sceneObject());
            drop.transform().SetPosition(
                {static_cast<float>(i % 40) * 0.5f - 10.0f, static_cast<float>(i / 40) * 0.5f, -1});
            drop.GetComponent<engine::PhysicsBody>()->SetVelocity({-4.0f, 0.0f});
            drops[static_cast<std::size_t>(i)] = &drop;
        }
        for (engine::SceneObject* drop : drops) {
            engine::Destroy(*drop);
        }
        round.probe->Tick();
    }
    engine::Time::SetTimeScale(1.0f);
    state.SetItemsProcessed(state.iterations() * kDrops);
}
BENCHMARK(Rain_SpawnAndDestroy1000Drops)->Unit(benchmark::kMillisecond);

}  // namespace
