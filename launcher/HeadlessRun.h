#pragma once

#include <string>

#include "launcher/Console.h"
#include "probe/ContactSheet.h"
#include "probe/Probe.h"

namespace inkguard {

struct HeadlessOptions {
    ProbeOptions probe;
    // A scenario file, "-" for the console's input, or empty to run `ticks` ticks.
    std::string script;
    // Where the JSON report goes: a file, "-" for the console's output, or empty for none.
    std::string report;
    // A PNG of the last tick, or empty for none.
    std::string screenshot;
    // An ad network script file (sdk/AdNetworkScript.h), or empty for HeadlessAdsScript().
    std::string adsScript;
    int ticks = 60;
    bool checkLevels = false;
    // Above 0: that many random strokes per level, and the share that wins (a PNG plot of it
    // when `difficultyPlot` names one).
    int measureDifficulty = 0;
    std::string difficultyPlot;
    // Play the stock strokes (a flat roof, a box, a wall) on every level and say which win.
    bool stockStrokes = false;
    // PNGs for review: every screen and popup, in the plain and the notched format
    // (`notchedInsets`); every level's first frame and the end of its hint.
    std::string contactSheet;
    std::string levelSheet;
    engine::SafeAreaInsets notchedInsets = kNotchedInsets;
};

// Runs the game without a window. The script and the ads script are read and validated before
// the game boots.
// Returns kExitDone when everything asked for happened, kExitFailed when an "until" step ran
// out of ticks, kExitRefused (after one line on the console's error stream) for a script,
// step or option it cannot carry out, or a report or screenshot it cannot write.
int RunHeadless(const HeadlessOptions& options, Console console);

}  // namespace inkguard
