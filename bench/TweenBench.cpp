// The tween pass: a screenful of coins in flight, each moved once per tick, as a long coin
// flight or a panel of sliding rows gives it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace {

void BM_TweenPass(benchmark::State& state) {
    engine::World world;
    engine::World::Scope scope(world);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& coin = engine::SceneObject::Create("Coin" + std::to_string(i));
        // Long enough that none lands while measured.
        engine::Tween::Move(coin, {5, 8, 0}, 1e6f, {.easing = engine::Interpolation::ElasticOut});
    }
    for (auto _ : state) {
        world.clock().Advance(0.0);
        world.RunTweens();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenPass)->Arg(20)->Arg(200);

}  // namespace
