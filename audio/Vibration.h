#pragma once

#include <cstdint>
#include <vector>

namespace inkguard {

// The phone's vibrator as the game calls it. Every call reaches the engine's haptics
// (engine/platform/Haptics.h), which buzzes a game controller on desktops; the profile's
// m_HapticEnable switch is the callers' to check.
class Vibration {
public:
    Vibration() = delete;

    // One buzz of the default length.
    static void Vibrate();
    static void Vibrate(std::int64_t milliseconds);
    // A controller cannot play patterns: the pattern and its repeat become one default buzz.
    static void Vibrate(std::vector<std::int64_t> pattern, int repeat);
    static void Cancel();

    // The game treats every device as a phone with a vibrator; callers need not ask.
    static bool HasVibrator() { return true; }
    static bool isAndroid() { return true; }
};

}  // namespace inkguard
