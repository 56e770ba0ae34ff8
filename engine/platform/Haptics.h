#pragma once

#include <cstdint>

namespace engine {

// The device's vibration. On a desktop that is a connected game controller's rumble (in the
// browser also the phone's own, through navigator.vibrate), and only once a windowed run has
// asked for controllers; otherwise a request vibrates nothing. Every
// request is reported on the trace channel "vibration" {milliseconds}, so headless runs can
// count them. Main thread only.
namespace Haptics {

// About as long as a phone's default buzz.
inline constexpr std::int64_t kDefaultMilliseconds = 400;

// Starts SDL's game controller support so requests reach a connected controller. Headless runs
// never call it. False, with a warning, when that support cannot start.
bool UseControllers();
// Lets go of the controller and of SDL's controller support.
void Shutdown();

// One buzz; a negative length counts as none.
void Vibrate(std::int64_t milliseconds = kDefaultMilliseconds);
// Stops a buzz under way; not a request.
void Cancel();

// Requests since start, or since the last reset.
std::uint64_t RequestCount();
void ResetRequestCount();

}  // namespace Haptics

}  // namespace engine
