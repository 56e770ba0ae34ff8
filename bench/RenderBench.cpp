// Frame cost of drawing the world through the software renderer, as headless screenshots and
// machines without a GPU draw it.
#include <benchmark/benchmark.h>

#include "engine/app/EngineComponents.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace {

// A rain storm: `count` small drops spread over the view, plus the camera.
void BuildRain(int count) {
    auto& camera = engine::SceneObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    for (int i = 0; i < count; ++i) {
        auto& drop = engine::SceneObject::Create("Drop");
        drop.transform().localPosition = {static_cast<float>(i % 45) * 0.25f - 5.6f,
                                          static_cast<float>(i / 45) * 0.45f - 9.5f, 0.0f};
        auto& shape = drop.AddComponent<engine::ShapeRenderer>();
        shape.shape = engine::ShapeKind::Capsule;
        shape.size = {0.12f, 0.3f};
        shape.color = {0.25f, 0.55f, 0.95f, 1.0f};
    }
}

void BM_DrawRainFrame_SoftwareRenderer(benchmark::State& state) {
    engine::RegisterEngineComponents();
    engine::World world;
    engine::World::Scope scope(world);
    BuildRain(static_cast<int>(state.range(0)));
    auto backend = engine::SdlRenderBackend::OffScreen({540, 960});
    engine::WorldRenderer renderer;
    for (auto _ : state) {
        renderer.Draw(*backend);
        backend->Present();
    }
    state.counters["shapes"] = static_cast<double>(renderer.drawnCount());
}
BENCHMARK(BM_DrawRainFrame_SoftwareRenderer)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
