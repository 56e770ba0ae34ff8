#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "probe/Probe.h"

namespace inkguard {

class GameControler;

// How one round of a level ended.
struct LevelOutcome {
    bool played = false;
    bool won = false;
    // When the stage judged the release: the tick the round left FALLING.
    long long judgedAt = -1;
};

// What a round draws, chosen once its level is on screen: a stroke in world units (one point
// a tick), an empty stroke for one tap, or nothing when there is nothing to draw (the round is
// then not played).
using StrokeChoice = std::function<std::optional<std::vector<glm::vec2>>(Probe&)>;

// Boots the game on a scratch data folder at `level`, leaves the main menu, draws what `choose`
// gives and plays until the stage judges it (or 900 ticks). `atEnd`, when given, sees the game
// as the round ended (before the probe goes).
LevelOutcome PlayLevel(ProbeOptions options, int level, const StrokeChoice& choose,
                       const std::function<void(Probe&)>& atEnd = {});

// The current stage's hint in world units; empty when it has none.
std::vector<glm::vec2> HintPoints(GameControler& game);

// The levels with a stage template, in order.
std::vector<int> ShippedLevels(const ProbeOptions& options);

// A round's outcome and the seconds it took, as one line for RunInProcesses, and back (a
// missing or unreadable line is a round not played).
std::string EncodeRun(const LevelOutcome& outcome, double seconds);
struct TimedOutcome {
    LevelOutcome outcome;
    double seconds = 0;
};
TimedOutcome DecodeRun(const std::optional<std::string>& line);

// PlayLevel timed and encoded.
std::string PlayEncoded(const ProbeOptions& options, int level, const StrokeChoice& choose);

}  // namespace inkguard
