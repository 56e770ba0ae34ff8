// What one accepted point of a long stroke costs the line's collider: the outline built again
// from all points, the collider updated, and the broad-phase update of the next step.
#include <benchmark/benchmark.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "game/LineOutline.h"

namespace {

// Every point a corner, as a fast scribbling finger gives: the worst case for a decomposition.

// From one side of the screen to the other and back, 9 m each way, 3.5 mm lower each time:
// every sweep's band overlaps those of the sweeps next to it and crosses them.
std::vector<glm::vec2> Zigzag(int count) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < count; ++i) {
        points.push_back({i % 2 == 0 ? -4.5f : 4.5f, 4.0f - 0.0035f * static_cast<float>(i)});
    }
    return points;
}

// Twelve corners a turn, outwards from the middle, the turns 2 cm apart: each overlaps the
// ten or so before it.
std::vector<glm::vec2> Spiral(int count) {
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    std::vector<glm::vec2> points;
    for (int i = 0; i < count; ++i) {
        const float angle = kTurn * static_cast<float>(i) / 12.0f;
        const float radius = 0.3f + 0.02f * angle / kTurn;
        points.push_back(radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

// The line while drawn: a static body at the origin with one polygon collider, a band. Each
// iteration draws the last quarter of a stroke of N points, a point at a time, so the time per
// point (per_point) includes the sections merged now and then; worst is the slowest point.
void LineColliderPerPoint(benchmark::State& state, std::vector<glm::vec2> (*stroke)(int)) {
    engine::Application app{engine::ApplicationConfig{}};
    engine::SceneObject& line = engine::SceneObject::Create("Line");
    auto& body = line.AddComponent<engine::PhysicsBody>();
    body.SetBodyType(engine::BodyType::Static);
    auto& collider = line.AddComponent<engine::PolygonCollider>();
    collider.SetBand(true);
    b2World& world = engine::PhysicsWorld::Find(app.world())->box2d();
    const std::vector<glm::vec2> points = stroke(static_cast<int>(state.range(0)));
    const std::span<const glm::vec2> all(points);
    const std::size_t drawn = all.size() - all.size() / 4;
    const auto draw = [&](std::span<const glm::vec2> upTo) {
        collider.SetPoints(inkguard::LineOutline(upTo));
        world.Step(0.0f, engine::PhysicsWorld::kVelocityIterations,
                   engine::PhysicsWorld::kPositionIterations);
    };
    double worst = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        draw(all.first(drawn));
        state.ResumeTiming();
        for (std::size_t n = drawn + 1; n <= all.size(); ++n) {
            const auto start = std::chrono::steady_clock::now();
            draw(all.first(n));
            const std::chrono::duration<double, std::micro> took =
                std::chrono::steady_clock::now() - start;
            worst = std::max(worst, took.count());
        }
        benchmark::DoNotOptimize(collider.shapeCount());
    }
    state.counters["per_point"] = benchmark::Counter(
        static_cast<double>(all.size() - drawn),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["worst_us"] = worst;
    state.counters["pieces"] = static_cast<double>(collider.shapeCount());
}
BENCHMARK_CAPTURE(LineColliderPerPoint, Zigzag, Zigzag)
    ->Arg(200)
    ->Arg(800)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LineColliderPerPoint, Spiral, Spiral)
    ->Arg(200)
    ->Arg(800)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
