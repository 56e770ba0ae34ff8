/*
 * Drives the application through its start scene in two stages: first until the player filter has
 * decided, if the scene has one, then until the game scene is active. StartupReport describes the
 * result afterwards. Both read the shared StartupOutcome.
 */
#include "probe/Startup.h"

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/Http.h"
#include "framework/services/StartupOutcome.h"
#include "framework/services/TamselPlayerFilter.h"
#include "probe/ProbeError.h"

namespace inkguard {

namespace {

constexpr int kGameSceneIndex = Tamsel::TamselPlayerFilter::kGameSceneIndex;
// A start scene without a filter hands over within a tick or two; more means it is broken.
constexpr int kMaxHandOverTicks = 10;
// Beyond the filter's own limit: its routine and the scene load take a few ticks.
constexpr std::chrono::seconds kMargin{15};

}  // namespace

bool RunStartScene(engine::Application& app) {
    const auto* filter = engine::FindObjectOfType<Tamsel::TamselPlayerFilter>();
    const Tamsel::StartupOutcome& outcome = Tamsel::StartupOutcome::Current();
    if (filter) {
        // The limit is in seconds, so a limit of 5 gives up after 20. It is read before the first
        // tick and the filter is not touched again, since ticking can change the scene.
        const auto deadline =
            std::chrono::steady_clock::now() + kMargin +
            std::chrono::milliseconds(static_cast<long long>(filter->IPCheckTimeLimit * 1000.0));
        while (!outcome.decided()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                throw ProbeError("the start-up filter did not decide");
            }
            app.Tick();
            // Checked again after the tick, so a fresh decision is not followed by a wait. With no
            // request running, the loop ticks on without pausing.
            if (!outcome.decided() && engine::Http::RunningCount() > 0) {
                engine::Http::WaitForActivity(std::chrono::milliseconds(16));
            }
        }
        if (outcome.outcome == "restricted") {
            return false;
        }
    }
    // Costs no tick when the game scene is already active.
    for (int i = 0; i < kMaxHandOverTicks && app.activeBuildIndex() != kGameSceneIndex; ++i) {
        app.Tick();
    }
    if (app.activeBuildIndex() != kGameSceneIndex) {
        throw ProbeError("the game scene did not load");
    }
    return true;
}

nlohmann::json StartupReport() {
    nlohmann::json report = Tamsel::StartupOutcome::Current().ToJson();
    engine::World& world = engine::World::Current();
    const engine::Application* app = engine::Application::Current();
    // -1 stands for no running application.
    const int index = app ? app->activeBuildIndex() : -1;
    report["scene"] = {{"buildIndex", index}, {"name", world.activeScene().name()}};
    report["sceneLoaded"] = index == kGameSceneIndex;
    return report;
}

}  // namespace inkguard
