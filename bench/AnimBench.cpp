// Frame cost of a crowd of animated heroes: every tick each one advances its tracks, poses its
// skeleton and is tessellated into the frame's mesh.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/anim/SkeletalAnimator.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/World.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/WorldRenderer.h"
#include "engine/resources/Resources.h"

namespace {

constexpr int kHeroes = 50;

// The build's assets sit beside the game, one folder above the benchmark.
std::filesystem::path FindAssets() {
    const std::filesystem::path beside = engine::DefaultAssetsFolder();
    const std::filesystem::path above = beside.parent_path().parent_path() / "assets";
    return std::filesystem::exists(beside / "Skeletons") ? beside : above;
}

// Fifty heroes in a grid, each in its own skins and playing one of the looping animations.
class Crowd {
public:
    Crowd() : scope_(world_) {
        engine::RegisterEngineComponents();
        engine::Resources::Reset(FindAssets());
        auto& camera = engine::SceneObject::Create("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<engine::Camera>();
        const char* animations[] = {"idle/idle1", "idle/idle3",      "win/happy3",
                                    "win/happy1", "lose/die_cold_1", "idle/idle_ballon"};
        for (int i = 0; i < kHeroes; ++i) {
            auto& hero = engine::SceneObject::Create("Hero " + std::to_string(i));
            hero.transform().localPosition = {static_cast<float>(i % 5) * 2.2f - 4.4f,
                                              static_cast<float>(i / 5) * 1.9f - 9.5f, 0.0f};
            hero.transform().localScale = glm::vec3(0.8f);
            auto& animator = hero.AddComponent<engine::SkeletalAnimator>();
            animator.layer = 10;
            animator.skeleton = "Character";
            const std::string skin = i % 6 == 0 ? "default" : std::to_string(i % 6);
            animator.SetSkins({"skin_" + skin + "/skin_" + skin + "_hair",
                               "skin_" + skin + "/skin_" + skin + "_body"});
            animator.SetAnimation(0, animations[i % 6], true);
            animator.Update(0.1f * static_cast<float>(i));
        }
    }

    void Tick() {
        engine::Clock& clock = world_.clock();
        clock.Advance(static_cast<double>(clock.frame + 1) * engine::Clock::kFixedStep);
        world_.RunUpdates();
    }

private:
    engine::World world_;
    engine::World::Scope scope_;
};

// What the game pays for animation every tick, without the rasteriser.
void BM_FiftyHeroes_UpdateAndMesh(benchmark::State& state) {
    Crowd crowd;
    engine::NullRenderBackend backend({540, 960});
    engine::WorldRenderer renderer;
    for (auto _ : state) {
        crowd.Tick();
        renderer.Draw(backend);
    }
    state.counters["heroes"] = renderer.drawnCount();
}
BENCHMARK(BM_FiftyHeroes_UpdateAndMesh)->Unit(benchmark::kMicrosecond);

// The same frame drawn by the software renderer, as headless screenshots draw it.
void BM_FiftyHeroes_SoftwareFrame(benchmark::State& state) {
    Crowd crowd;
    auto backend = engine::SdlRenderBackend::OffScreen({540, 960});
    engine::WorldRenderer renderer;
    for (auto _ : state) {
        crowd.Tick();
        renderer.Draw(*backend);
        backend->Present();
    }
    state.counters["heroes"] = renderer.drawnCount();
}
BENCHMARK(BM_FiftyHeroes_SoftwareFrame)->Unit(benchmark::kMillisecond);

}  // namespace
