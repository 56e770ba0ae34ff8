/*
 * Steps the game clocks and answers time queries from the current World's clock, so the queries
 * need a World to be current.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

void Clock::Advance(double realNow) {
    ++frame;
    // Derived from the frame count instead of summed, so rounding errors do not pile up: frame 90
    // gives 1.5.
    unscaledTime = static_cast<double>(frame) * kFixedStep;
    time += kFixedStep * timeScale;
    realtime = realNow;
}

namespace {
Clock& Current() {
    return World::Current().clock();
}
}  // namespace

float Time::deltaTime() {
    return static_cast<float>(Clock::kFixedStep * Current().timeScale);
}
double Time::time() {
    return Current().time;
}
double Time::unscaledTime() {
    return Current().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return Current().realtime;
}
std::uint64_t Time::frameCount() {
    return Current().frame;
}
float Time::timeScale() {
    return Current().timeScale;
}
void Time::SetTimeScale(float scale) {
    Current().timeScale = scale < 0 ? 0 : scale;
}

}  // namespace engine
