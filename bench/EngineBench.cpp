#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TemplateLoader.h"

namespace {

constexpr int kTickBehaviours = 1000;
constexpr int kTemplateGroups = 7;
constexpr int kLeavesPerGroup = 6;
constexpr int kTemplateObjects = 1 + kTemplateGroups * (1 + kLeavesPerGroup);

// The trivial per-frame work of the tick benchmark: one add to a shared counter.
class CountingBehaviour final : public engine::Behaviour {
public:
    std::uint64_t* counter = nullptr;

    void Update() override { ++*counter; }
};

// Plain data with a field of each common kind, two of them references, so Instantiate has
// both values to copy and references to remap.
class BenchPart final : public engine::Component {
public:
    int index = 0;
    float weight = 1.0f;
    std::string label;
    glm::vec2 offset{0.0f};
    engine::Ref<engine::SceneObject> target;
    engine::Ref<BenchPart> partner;
    std::vector<engine::Ref<engine::SceneObject>> links;
};

// A behaviour on every leaf, so the copy also runs Awake and OnEnable as a real prefab would.
class BenchSpinner final : public engine::Behaviour {
public:
    float speed = 90.0f;
    engine::Ref<engine::SceneObject> pivot;

    void OnEnable() override { benchmark::DoNotOptimize(pivot.Get()); }
};

void RegisterBenchComponents() {
    static const bool registered = [] {
        engine::RegisterEngineComponents();
        auto& registry = engine::ComponentRegistry::Get();
        registry.RegisterTags({"Group"});
        registry.Describe<CountingBehaviour>("CountingBehaviour").Base<engine::Behaviour>();
        registry.Describe<BenchPart>("BenchPart")
            .Base<engine::Component>()
            .Field("index", &BenchPart::index)
            .Field("weight", &BenchPart::weight)
            .Field("label", &BenchPart::label)
            .Field("offset", &BenchPart::offset)
            .Field("target", &BenchPart::target)
            .Field("partner", &BenchPart::partner)
            .Field("links", &BenchPart::links);
        registry.Describe<BenchSpinner>("BenchSpinner")
            .Base<engine::Behaviour>()
            .Field("speed", &BenchSpinner::speed)
            .Field("pivot", &BenchSpinner::pivot);
        // Benchmarks log nothing worth its cost.
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        return true;
    }();
    benchmark::DoNotOptimize(registered);
}

// Root, 7 groups, 6 leaves in each: 50 objects over three levels. Leaves point at their group,
// at the root's part and at their neighbour; the root lists every group.
std::string BenchTemplateText() {
    using nlohmann::json;
    json groups = json::array();
    json groupLinks = json::array();
    for (int g = 0; g < kTemplateGroups; ++g) {
        const std::string groupName = "Group" + std::to_string(g);
        json leaves = json::array();
        for (int l = 0; l < kLeavesPerGroup; ++l) {
            const std::string neighbour =
                groupName + "/Leaf" + std::to_string((l + 1) % kLeavesPerGroup);
            leaves.push_back({
                {"name", "Leaf" + std::to_string(l)},
                {"position", json::array({l * 0.5, g * 0.25, 0.0})},
                {"rotation", l * 15},
                {"scale", 0.5},
                {"components",
                 json::array({
                     {{"type", "BenchPart"},
                      {"index", g * kLeavesPerGroup + l},
                      {"weight", 0.25 * l},
                      {"label", "leaf"},
                      {"offset", json::array({0.1, 0.2})},
                      {"target", groupName},
                      {"partner", "."},
                      {"links", json::array({neighbour, "."})}},
                     {{"type", "BenchSpinner"}, {"speed", 30 * l}, {"pivot", groupName}},
                 })},
            });
        }
        groups.push_back({
            {"name", groupName},
            {"tag", "Group"},
            {"position", json::array({g * 2.0, 0.0, 0.0})},
            {"components",
             json::array({json{
                 {"type", "BenchPart"}, {"index", g}, {"label", groupName}, {"target", "."}}})},
            {"children", leaves},
        });
        groupLinks.push_back(groupName);
    }
    const json root = {
        {"name", "BenchPrefab"},
        {"components",
         json::array({json{{"type", "BenchPart"}, {"label", "root"}, {"links", groupLinks}}})},
        {"children", groups},
    };
    return root.dump();
}

std::unique_ptr<engine::SceneObject> BuildBenchTemplate(benchmark::State& state) {
    RegisterBenchComponents();
    engine::TemplateLoadResult result =
        engine::BuildTemplateFromText(BenchTemplateText(), "BenchPrefab.json");
    if (!result.root) {
        state.SkipWithError(result.errors.empty() ? "template refused"
                                                  : result.errors.front().c_str());
        return nullptr;
    }
    int objects = 0;
    result.root->ForEachInTree([&objects](engine::SceneObject&) { ++objects; });
    if (objects != kTemplateObjects) {
        state.SkipWithError("the template does not have the expected object count");
        return nullptr;
    }
    return std::move(result.root);
}

// The copy's references must land on the copy, or the benchmark measures the wrong work.
bool RemappedIntoCopy(engine::SceneObject& copy) {
    engine::SceneObject* leaf = copy.Find("Group0/Leaf0");
    auto* part = leaf ? leaf->GetComponent<BenchPart>() : nullptr;
    return part && part->target.Get() == copy.Find("Group0") &&
           part->partner.Get() == copy.GetComponent<BenchPart>();
}

engine::ApplicationConfig EmptyAppConfig() {
    return {};
}

// One full Application::Tick (clocks, starts, updates, routines, destruction) with 1,000 started
// behaviours, one per root object; time is per tick.
void BM_Tick_1000Behaviours(benchmark::State& state) {
    RegisterBenchComponents();
    engine::Application app(EmptyAppConfig());
    std::uint64_t updates = 0;
    for (int i = 0; i < kTickBehaviours; ++i) {
        auto& object = engine::SceneObject::Create("Counter" + std::to_string(i));
        object.AddComponent<CountingBehaviour>().counter = &updates;
    }
    // The first tick runs every Start; the measured ticks are steady state.
    app.Tick();
    updates = 0;
    for (auto _ : state) {
        app.Tick();
        benchmark::DoNotOptimize(updates);
    }
    if (updates != static_cast<std::uint64_t>(state.iterations()) * kTickBehaviours) {
        state.SkipWithError("not every behaviour updated once per tick");
    }
    state.counters["behaviours"] = static_cast<double>(app.world().BehaviourCount());
    state.SetItemsProcessed(state.iterations() * kTickBehaviours);
}
BENCHMARK(BM_Tick_1000Behaviours);

// Parsing and building the 50-object template from text, references resolved.
void BM_BuildTemplateFromText_50Objects(benchmark::State& state) {
    RegisterBenchComponents();
    const std::string text = BenchTemplateText();
    for (auto _ : state) {
        engine::TemplateLoadResult result = engine::BuildTemplateFromText(text, "Bench.json");
        benchmark::DoNotOptimize(result.root.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_BuildTemplateFromText_50Objects)->Unit(benchmark::kMicrosecond);

// Instantiate alone: copy, remap, add to the scene, Awake/OnEnable. Destroy, FlushDestroyed and
// a tick to settle the World run with the timer paused.
void BM_Instantiate_50Objects_DestroyUntimed(benchmark::State& state) {
    const auto prefab = BuildBenchTemplate(state);
    if (!prefab) {
        return;
    }
    engine::Application app(EmptyAppConfig());
    engine::SceneObject& probe = engine::Instantiate(*prefab);
    const bool remapped = RemappedIntoCopy(probe);
    engine::Destroy(probe);
    app.Tick();
    if (!remapped) {
        state.SkipWithError("Instantiate did not remap references into the copy");
        return;
    }
    for (auto _ : state) {
        engine::SceneObject& copy = engine::Instantiate(*prefab);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        engine::Destroy(copy);
        app.Tick();
        state.ResumeTiming();
    }
    state.counters["objects"] = kTemplateObjects;
}
BENCHMARK(BM_Instantiate_50Objects_DestroyUntimed)->Unit(benchmark::kMicrosecond);

// Instantiate, Destroy and FlushDestroyed (OnDisable, OnDestroy, freeing) all timed; a tick to
// settle the World runs with the timer paused.
void BM_InstantiateAndDestroy_50Objects(benchmark::State& state) {
    const auto prefab = BuildBenchTemplate(state);
    if (!prefab) {
        return;
    }
    engine::Application app(EmptyAppConfig());
    for (auto _ : state) {
        engine::SceneObject& copy = engine::Instantiate(*prefab);
        benchmark::DoNotOptimize(&copy);
        engine::Destroy(copy);
        app.world().FlushDestroyed();
        state.PauseTiming();
        app.Tick();
        state.ResumeTiming();
    }
    state.counters["objects"] = kTemplateObjects;
}
BENCHMARK(BM_InstantiateAndDestroy_50Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
