#pragma once

#include <cstdint>

namespace engine {

// The game's clocks, advanced once per fixed tick by the application and read by everyone.
namespace Time {
// Seconds of game time one tick covers (1/60 at the fixed rate, times timeScale).
float deltaTime();
// Game time at the start of this tick's behaviours: scaled, frozen while timeScale is 0.
double time();
double unscaledTime();
// Wall-clock seconds since start in a windowed run; the tick clock in headless runs.
double realtimeSinceStartup();
std::uint64_t frameCount();
float timeScale();
void SetTimeScale(float scale);
}  // namespace Time

// The state behind Time, owned by the World.
struct Clock {
    static constexpr double kFixedStep = 1.0 / 60.0;

    std::uint64_t frame = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    float timeScale = 1;

    // Moves every clock one tick on; `realNow` is the wall clock (or the tick clock headless).
    void Advance(double realNow);
};

}  // namespace engine
