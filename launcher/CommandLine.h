#pragma once

#include <filesystem>
#include <span>

#include "launcher/Console.h"

namespace inkguard {

// The game as its command line asks for it: in its window, or --headless through the probe.
// `args` are main()'s, program name first; `assetsRoot` is the game's assets folder. Returns
// the exit status (Console.h). A refused option gets one line on the console's error stream;
// a window that cannot open says why in one line of the log.
int RunCommandLine(std::span<const char* const> args, const std::filesystem::path& assetsRoot,
                   Console console);

}  // namespace inkguard
