#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Box2DCopy.h"
#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/PrimitiveColliders.h"

namespace {

constexpr int kSmallBodies = 1000;
constexpr int kStageLinePoints = 300;
// Long enough for the stage to come to rest, as it is while the player looks at it.
constexpr int kSettleTicks = 300;

// The outline of a drawn line: a wavy stroke 6 m long and 12 cm thick, out along one side and
// back along the other, `points` corners in all.
std::vector<glm::vec2> LineOutline(int points) {
    const int perSide = points / 2;
    std::vector<glm::vec2> outline;
    outline.reserve(static_cast<std::size_t>(2 * perSide));
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < perSide; ++i) {
            const int k = side == 0 ? i : perSide - 1 - i;
            const float x = -3.0f + 6.0f * static_cast<float>(k) / static_cast<float>(perSide - 1);
            const float y = 0.4f * std::sin(1.7f * x) + (side == 0 ? -0.06f : 0.06f);
            outline.push_back({x, y});
        }
    }
    return outline;
}

void RebuildLineCollider(benchmark::State& state) {
    engine::Application app{engine::ApplicationConfig{}};
    engine::SceneObject& line = engine::SceneObject::Create("Line");
    line.AddComponent<engine::PhysicsBody>().SetMass(35.0f);
    auto& collider = line.AddComponent<engine::PolygonCollider>();
    const std::vector<glm::vec2> outline = LineOutline(static_cast<int>(state.range(0)));
    b2World& world = engine::PhysicsWorld::Find(app.world())->box2d();
    for (auto _ : state) {
        collider.SetPoints(outline);
        // The broad-phase update the next step makes anyway: without it Box2D's move buffer
        // grows with every rebuild and each fixture destroyed searches all of it.
        world.Step(0.0f, engine::PhysicsWorld::kVelocityIterations,
                   engine::PhysicsWorld::kPositionIterations);
        benchmark::DoNotOptimize(collider.shapeCount());
    }
    state.counters["pieces"] = static_cast<double>(collider.shapeCount());
}
BENCHMARK(RebuildLineCollider)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// The ground, a 300-point line resting on it, and beside it 1000 small boxes in a heap.
struct Stage {
    engine::Application app{engine::ApplicationConfig{}};

    Stage() {
        engine::SceneObject& ground = engine::SceneObject::Create("Ground");
        ground.transform().localPosition = {0.0f, -0.5f, 0.0f};
        ground.AddComponent<engine::BoxCollider>().SetSize({80.0f, 1.0f});

        engine::SceneObject& line = engine::SceneObject::Create("Line");
        line.transform().localPosition = {0.0f, 0.6f, 0.0f};
        line.AddComponent<engine::PhysicsBody>().SetMass(35.0f);
        line.AddComponent<engine::PolygonCollider>().SetPoints(LineOutline(kStageLinePoints));

        for (int i = 0; i < kSmallBodies; ++i) {
            engine::SceneObject& rock = engine::SceneObject::Create("Rock");
            rock.transform().localPosition = {5.0f + 0.22f * static_cast<float>(i % 50),
                                              0.11f + 0.22f * static_cast<float>(i / 50), 0.0f};
            rock.AddComponent<engine::PhysicsBody>().SetMass(0.2f);
            rock.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f});
        }
        app.Run(kSettleTicks);
    }

    b2World& box2d() { return engine::PhysicsWorld::Find(app.world())->box2d(); }
};

int AwakeBodies(const b2World& world) {
    int awake = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        awake += b->IsAwake() ? 1 : 0;
    }
    return awake;
}

void StageTickEngine(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        stage.app.Tick();
    }
    state.counters["awake"] = AwakeBodies(stage.box2d());
}
BENCHMARK(StageTickEngine)->Unit(benchmark::kMicrosecond);

void StageStepRawBox2D(benchmark::State& state) {
    Stage stage;
    std::unique_ptr<b2World> world = bench_support::CopyWorld(stage.box2d());
    // Rebuilds the contacts the copy starts without.
    for (int i = 0; i < 60; ++i) {
        world->Step(1.0f / 60.0f, 8, 3);
    }
    for (auto _ : state) {
        world->Step(1.0f / 60.0f, engine::PhysicsWorld::kVelocityIterations,
                    engine::PhysicsWorld::kPositionIterations);
    }
    state.counters["awake"] = AwakeBodies(*world);
}
BENCHMARK(StageStepRawBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace
