#include "probe/LevelCheck.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "engine/platform/ScratchFolder.h"
#include "engine/render/SegmentRenderer.h"
#include "game/GameControler.h"
#include "game/Stage.h"
#include "probe/ParallelRuns.h"
#include "probe/StrokeVariation.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

constexpr int kMaxTicksToEnd = 900;
constexpr int kHighestLevel = 50;
// A hint must survive a loose tracing: this many of the varied replays must still win.
constexpr std::size_t kVariedHints = 20;
constexpr int kVariedWinsNeeded = 18;

struct Outcome {
    bool played = false;
    bool won = false;
    // When the stage judged the release: the tick the round left FALLING.
    long long judgedAt = -1;
};

json HintStroke(GameControler& game) {
    engine::SceneObject* stage = game.GameplayObject ? game.GameplayObject->Child(0) : nullptr;
    const Stage* behaviour = stage ? stage->GetComponent<Stage>() : nullptr;
    if (!behaviour || !behaviour->hint) {
        return nullptr;
    }
    const auto* drawing = behaviour->hint->GetComponentInChildren<engine::SegmentRenderer>();
    if (!drawing || drawing->positions.empty()) {
        return nullptr;
    }
    const glm::mat4 toWorld =
        drawing->useWorldSpace ? glm::mat4(1.0f) : drawing->transform().LocalToWorld();
    json points = json::array();
    for (const glm::vec3& p : drawing->positions) {
        const glm::vec4 world = toWorld * glm::vec4(p, 1.0f);
        points.push_back({world.x, world.y});
    }
    return points;
}

// What a run draws: the hint as it is, the hint as a player might trace it, or one tap.
struct Attempt {
    enum class Kind { Hint, VariedHint, Tap };
    Kind kind = Kind::Hint;
    std::uint64_t seed = 0;
};

json StrokeJson(const std::vector<glm::vec2>& points) {
    json stroke = json::array();
    for (const glm::vec2& p : points) {
        stroke.push_back({p.x, p.y});
    }
    return stroke;
}

std::vector<glm::vec2> StrokePoints(const json& stroke) {
    std::vector<glm::vec2> points;
    for (const json& p : stroke) {
        points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return points;
}

Outcome Play(ProbeOptions options, int level, const Attempt& attempt) {
    engine::ScratchFolder data("inkguard-check-");
    options.level = level;
    options.dataDir = data.path();
    Probe probe(options);
    probe.Tick();
    // The first press leaves the main menu; the next one draws.
    probe.RunStep({{"tap", "Canvas/DrawArea"}});
    if (attempt.kind == Attempt::Kind::Tap) {
        probe.RunStep({{"tap", "Canvas/DrawArea"}});
    } else {
        json stroke = HintStroke(probe.controller());
        if (stroke.is_null()) {
            return {};
        }
        if (attempt.kind == Attempt::Kind::VariedHint) {
            stroke = StrokeJson(VaryStroke(StrokePoints(stroke), attempt.seed));
        }
        probe.RunStep({{"stroke", stroke}});
    }
    Outcome outcome;
    outcome.played = probe.RunStep({{"until", "state == END"}, {"max", kMaxTicksToEnd}});
    outcome.won = probe.controller().isWin;
    bool falling = false;
    for (const json& event : probe.events()) {
        if (event["kind"] != "state") {
            continue;
        }
        if (event["value"] == "FALLING") {
            falling = true;
        } else if (falling && outcome.judgedAt < 0) {
            outcome.judgedAt = event["tick"].get<long long>();
        }
    }
    return outcome;
}

std::string Describe(const Outcome& outcome) {
    if (!outcome.played) {
        return "no end";
    }
    return std::string(outcome.won ? "won" : "lost") + " @" + std::to_string(outcome.judgedAt);
}

// Runs of one level: the hint, the empty tap, then the varied hints.
constexpr std::size_t kRunsPerLevel = 2 + kVariedHints;

Attempt AttemptOf(int level, std::size_t run) {
    if (run == 0) {
        return {Attempt::Kind::Hint, 0};
    }
    if (run == 1) {
        return {Attempt::Kind::Tap, 0};
    }
    return {Attempt::Kind::VariedHint, static_cast<std::uint64_t>(level) * 1000 + run};
}

// A run's result as it comes back from its process: "played won judgedAt seconds".
std::string Encode(const Outcome& outcome, double seconds) {
    return std::to_string(outcome.played) + ' ' + std::to_string(outcome.won) + ' ' +
           std::to_string(outcome.judgedAt) + ' ' + std::to_string(seconds);
}

struct RunResult {
    Outcome outcome;
    double seconds = 0;
};

RunResult Decode(const std::optional<std::string>& text) {
    RunResult result;
    if (!text) {
        return result;
    }
    int played = 0;
    int won = 0;
    if (std::sscanf(text->c_str(), "%d %d %lld %lf", &played, &won, &result.outcome.judgedAt,
                    &result.seconds) == 4) {
        result.outcome.played = played != 0;
        result.outcome.won = won != 0;
    }
    return result;
}

}  // namespace

bool CheckLevels(const ProbeOptions& options, std::ostream& out, unsigned jobs) {
    std::vector<int> levels;
    for (int level = 1; level <= kHighestLevel; ++level) {
        const auto file =
            options.assetsRoot / "Stages" / ("Stage" + std::to_string(level) + ".json");
        if (std::filesystem::exists(file)) {
            levels.push_back(level);
        }
    }
    const auto started = std::chrono::steady_clock::now();
    const auto texts = RunInProcesses(levels.size() * kRunsPerLevel, jobs, [&](std::size_t i) {
        const int level = levels[i / kRunsPerLevel];
        const auto begin = std::chrono::steady_clock::now();
        const Outcome outcome = Play(options, level, AttemptOf(level, i % kRunsPerLevel));
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
        return Encode(outcome, spent.count());
    });
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;

    bool allPass = true;
    int slowestLevel = 0;
    double slowestSeconds = -1;
    out << "level  hint          empty tap     varied  time\n";
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const RunResult hint = Decode(texts[l * kRunsPerLevel]);
        const RunResult tap = Decode(texts[l * kRunsPerLevel + 1]);
        double seconds = hint.seconds + tap.seconds;
        int variedWins = 0;
        for (std::size_t v = 0; v < kVariedHints; ++v) {
            const RunResult varied = Decode(texts[l * kRunsPerLevel + 2 + v]);
            variedWins += varied.outcome.played && varied.outcome.won ? 1 : 0;
            seconds += varied.seconds;
        }
        const bool hintWins = hint.outcome.played && hint.outcome.won;
        const bool holds = variedWins >= kVariedWinsNeeded;
        allPass = allPass && hintWins && holds;
        if (seconds > slowestSeconds) {
            slowestSeconds = seconds;
            slowestLevel = levels[l];
        }
        const char* verdict = !hintWins ? "  <- the hint loses"
                              : !holds  ? "  <- a knife-edge hint"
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
                  allPass ? "every hint wins, and wins again when traced loosely"
                          : "a hint loses or wins only when traced exactly",
                  slowestLevel, slowestSeconds);
    out << summary;
    return allPass && !levels.empty();
}

}  // namespace inkguard
