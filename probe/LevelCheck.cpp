/*
 * Checks that each level can be won by its hint, is lost by an empty tap, and has a hint that
 * bears inexact drawing. CheckLevels numbers the runs so that a level's 22 lie side by side;
 * ChoiceOf turns a run's number within its level into the stroke to draw. The encoded outcomes are
 * read back by the same numbering, then judged and printed level by level.
 */
#include "probe/LevelCheck.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "probe/LevelRun.h"
#include "probe/ParallelRuns.h"
#include "probe/StrokeVariation.h"

namespace inkguard {

namespace {

// A hint must survive a loose tracing: this many of the varied replays must still win.
constexpr std::size_t kVariedHints = 20;
// Two of the 20 may fail. Change this together with kVariedHints, as it is a count and not a
// share.
constexpr int kVariedWinsNeeded = 18;
// Runs of one level: the hint, the empty tap, then the varied hints.
constexpr std::size_t kRunsPerLevel = 2 + kVariedHints;

std::string Describe(const LevelOutcome& outcome) {
    if (!outcome.played) {
        return "no end";
    }
    return std::string(outcome.won ? "won" : "lost") + " @" + std::to_string(outcome.judgedAt);
}

// Run 0 draws the hint, run 1 taps, the others trace the hint loosely, seeded by level and run.
StrokeChoice ChoiceOf(int level, std::size_t run) {
    // Captures by value, because the returned function is called after this one has ended.
    return [level, run](Probe& probe) -> std::optional<std::vector<glm::vec2>> {
        if (run == 1) {
            // An empty stroke asks PlayLevel for one tap, where nullopt would leave the round
            // unplayed. It is chosen before the hint is read, so a level without a hint still gets
            // its tap.
            return std::vector<glm::vec2>{};
        }
        std::vector<glm::vec2> hint = HintPoints(probe.controller());
        if (hint.empty()) {
            return std::nullopt;
        }
        if (run == 0) {
            return hint;
        }
        // Run 5 of level 12 gets seed 12005. Run numbers stay below 22, so no two levels share a
        // seed.
        return VaryStroke(hint, static_cast<std::uint64_t>(level) * 1000 + run);
    };
}

}  // namespace

bool CheckLevels(const ProbeOptions& options, std::ostream& out, unsigned jobs) {
    const std::vector<int> levels = ShippedLevels(options);
    const auto started = std::chrono::steady_clock::now();
    const auto lines = RunInProcesses(levels.size() * kRunsPerLevel, jobs, [&](std::size_t i) {
        const int level = levels[i / kRunsPerLevel];
        return PlayEncoded(options, level, ChoiceOf(level, i % kRunsPerLevel));
    });
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;

    bool allPass = true;
    int slowestLevel = 0;
    // Below any real time, so the first level takes the place even if its runs report 0 seconds.
    double slowestSeconds = -1;
    out << "level  hint          empty tap     varied  time\n";
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const TimedOutcome hint = DecodeRun(lines[l * kRunsPerLevel]);
        const TimedOutcome tap = DecodeRun(lines[l * kRunsPerLevel + 1]);
        // Adds up the play time of runs that may have gone side by side, so the levels' sum can
        // exceed the wall time.
        double seconds = hint.seconds + tap.seconds;
        int variedWins = 0;
        for (std::size_t v = 0; v < kVariedHints; ++v) {
            // Skips the hint and the tap: for l = 3 and v = 4 the index is 66 + 2 + 4 = 72.
            const TimedOutcome varied = DecodeRun(lines[l * kRunsPerLevel + 2 + v]);
            variedWins += varied.outcome.played && varied.outcome.won ? 1 : 0;
            seconds += varied.seconds;
        }
        const bool hintWins = hint.outcome.played && hint.outcome.won;
        // A tap whose round reaches no end fails the level as well; not winning is not enough.
        const bool tapLoses = tap.outcome.played && !tap.outcome.won;
        const bool holds = variedWins >= kVariedWinsNeeded;
        allPass = allPass && hintWins && tapLoses && holds;
        if (seconds > slowestSeconds) {
            slowestSeconds = seconds;
            slowestLevel = levels[l];
        }
        // Names the first failure only, so a losing hint hides what else is wrong with the level.
        const char* verdict = !hintWins   ? "  <- the hint loses"
                              : !tapLoses ? "  <- an empty tap does not lose"
                              : !holds    ? "  <- a knife-edge hint"
                                          : "";
        char line[128];
        std::snprintf(line, sizeof line, "%5d  %-12s  %-12s  %2d/%zu  %5.2f s%s\n", levels[l],
                      Describe(hint.outcome).c_str(), Describe(tap.outcome).c_str(), variedWins,
                      kVariedHints, seconds, verdict);
        out << line;
    }
    char summary[160];
    std::snprintf(summary, sizeof summary,
                  "%zu levels checked in %.1f s; %s; slowest level %d (%.2f s of play)\n",
                  levels.size(), wall.count(),
                  allPass ? "every hint wins, also traced loosely, and every empty tap loses"
                          : "a level fails",
                  slowestLevel, slowestSeconds);
    out << summary;
    // `allPass` stays true when no level was found, so an empty list has to be failed here.
    return allPass && !levels.empty();
}

}  // namespace inkguard
