/*
 * Runs the game in fixed ticks and swaps scenes between them. The constructor makes the
 * application current and resets resources and input, Boot loads the first scene, and each Tick
 * runs TickWorld before any requested load. SceneManager::LoadScene reaches the application
 * through g_current and just records the request, so a scene is not replaced while its own updates
 * run.
 */
#include "engine/app/Application.h"

#include "engine/app/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Background.h"
#include "engine/platform/Http.h"
#include "engine/platform/HttpSettingsFile.h"
#include "engine/platform/Input.h"
#include "engine/platform/SafeArea.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
Application* g_current = nullptr;
int g_targetFrameRate = 60;
}  // namespace

Application::Application(ApplicationConfig config)
    : config_(std::move(config)), scope_(world_), previous_(g_current) {
    // previous_ took the old value in the initializer list, before this overwrite. Nested
    // applications must therefore end in reverse order of creation.
    g_current = this;
    Resources::Reset(config_.assetsRoot);
    Input::queue() = InputQueue{};
    world_.random().Seed(config_.seed);
}

Application::~Application() {
    // Runs while world_ still exists, as members are destroyed after this body.
    Http::AbortAll();
    g_current = previous_;
}

Application* Application::Current() {
    return g_current;
}

void Application::Boot() {
    LoadHttpSettings();
    LoadScreenSettings();
    LoadScene(0);
}

void TickWorld(World& world) {
    // Multiplying the frame number avoids the rounding drift of a running sum: from frame 59 the
    // clock goes to 60 steps, one second.
    world.clock().Advance(static_cast<double>(world.clock().frame + 1) * Clock::kFixedStep);
    Log::DeliverPending();
    Input::queue().BeginTick();
    DispatchPointer(Input::pointer());
    Http::Poll();
    Background::RunDue();
    world.RunPendingStarts();
    Physics2D::Step(world);
    world.RunUpdates();
    world.RunRoutines();
    world.RunTweens();
    world.FlushDestroyed();
}

void Application::Tick() {
    TickWorld(world_);
    if (pendingScene_) {
        const int index = *pendingScene_;
        // Cleared before loading, so a request made during the load survives until the next tick.
        // Of several requests in one tick, the last wins.
        pendingScene_.reset();
        LoadScene(index);
    }
}

void Application::Run(int ticks) {
    for (int i = 0; i < ticks; ++i) {
        Tick();
    }
}

// Both failure checks precede ReplaceActiveScene, so a bad index or an unloadable template leaves
// the current scene and its index in place.
void Application::LoadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= config_.scenes.size()) {
        Log::Error("No scene at build index {}", buildIndex);
        return;
    }
    const std::string& path = config_.scenes[static_cast<std::size_t>(buildIndex)];
    SceneObject* scene = Resources::Load(path);
    if (!scene) {
        Log::Error("Scene \"{}\" (build index {}) could not be loaded", path, buildIndex);
        return;
    }
    world_.ReplaceActiveScene(scene->name, buildIndex);
    activeBuildIndex_ = buildIndex;
    // A scene template's children are the scene's roots; they all exist before any wakes.
    world_.AddRoots(CopyDetached(*scene)->ReleaseChildren());
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    g_targetFrameRate = framesPerSecond;
}
int Application::targetFrameRate() {
    return g_targetFrameRate;
}

void SceneManager::LoadScene(int buildIndex) {
    if (Application* app = Application::Current()) {
        app->RequestSceneLoad(buildIndex);
    } else {
        Log::Error("LoadScene({}) without a running application", buildIndex);
    }
}

int SceneManager::ActiveBuildIndex() {
    Application* app = Application::Current();
    return app ? app->activeBuildIndex() : -1;
}

}  // namespace engine
