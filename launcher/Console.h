#pragma once

#include <iosfwd>

namespace inkguard {

// Where a run of the game reads a script given as "-", and writes a report given as "-" and
// its one-line errors: the process's standard streams, or a test's strings.
struct Console {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// The exit statuses of the game.
inline constexpr int kExitDone = 0;
// Headless: an "until" step ran out of ticks. In the window: no window or renderer to play in.
inline constexpr int kExitFailed = 1;
// An option, script or step the game cannot carry out, or a report it cannot write.
inline constexpr int kExitRefused = 2;

}  // namespace inkguard
