#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct ApplicationConfig {
    std::filesystem::path assetsRoot;
    // Scene template paths by build index; index 0 is loaded by Boot.
    std::vector<std::string> scenes;
    std::uint64_t seed = 0;
};

// The running game: its World, its scenes, and the fixed tick. One tick is one frame of the
// game, dt = 1/60 s of game time, whatever the display's rate. Inside a tick the order is
// fixed, and written down only in Tick():
//   1. the clocks advance (Time::frameCount() is this tick's number), and the lines other
//      threads logged since the last tick reach the log's listeners
//   2. input: the platform's reports since the last tick become this tick's pointer state,
//      and the UI's pointer events go to the topmost element hit (so a press that arms
//      drawing is seen as a press by the Updates of the same tick)
//   3. network: HTTP transfers advance without blocking, and those that finished report
//      (their callbacks run, so Updates and routines of this tick see the results); in a
//      build without threads, the delayed work of the service stand-ins that is due runs here
//      (engine/platform/Background.h)
//   4. pending Start calls
//   5. physics: transforms moved by code push their pose, Box2D steps (8 velocity and 3 position
//      iterations), moving bodies write their pose back, then contact and trigger events go out
//      in the order Box2D reported them
//   6. Update of every active, enabled behaviour, in creation order
//   7. step routines whose wait is over, in start order
//   8. tweens (engine/tween): each moves to its place at this tick's time, in start order, and
//      those that arrive make their completion calls (so a routine that waits as long as a
//      tween runs resumes just before the tween lands, in the same tick)
//   9. deferred destruction, then a scene load asked for during the tick
// Steps 1 to 9 up to the scene load are TickWorld, which tests and tools use on a bare World.
// While it lives, its World is the current one. When it ends, HTTP requests still running are
// aborted.
// Steps 1 to 9 of the tick (all but the scene load) on `world`.
void TickWorld(World& world);

class Application {
public:
    explicit Application(ApplicationConfig config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    // Loads the scene at build index 0 (tick 0).
    void Boot();
    void Tick();
    void Run(int ticks);

    World& world() { return world_; }
    const ApplicationConfig& config() const { return config_; }

    // The frame rate a windowed run aims for.
    static void SetTargetFrameRate(int framesPerSecond);
    static int targetFrameRate();

    void RequestSceneLoad(int buildIndex) { pendingScene_ = buildIndex; }
    int activeBuildIndex() const { return activeBuildIndex_; }

private:
    void LoadScene(int buildIndex);

    ApplicationConfig config_;
    World world_;
    World::Scope scope_;
    Application* previous_;
    std::optional<int> pendingScene_;
    int activeBuildIndex_ = -1;
};

}  // namespace engine
