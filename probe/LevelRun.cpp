/*
 * Plays one round of a level from a fresh boot to its judgement and carries the result between
 * processes as text. PlayLevel sets up the game, asks the given choice for a stroke once the level
 * is on screen, draws it and reads the outcome from the controller and the event log. PlayEncoded
 * wraps that with a timer for use in a worker, and DecodeRun restores the result on the other
 * side. EncodeRun and DecodeRun must agree on the order and number of fields.
 */
#include "probe/LevelRun.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/platform/ScratchFolder.h"
#include "engine/render/SegmentRenderer.h"
#include "game/GameControler.h"
#include "game/Stage.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

constexpr int kMaxTicksToEnd = 900;
// ShippedLevels looks no further, so a stage numbered 51 is left out until this is raised.
constexpr int kHighestLevel = 50;

}  // namespace

std::vector<glm::vec2> HintPoints(GameControler& game) {
    // Relies on the stage being the first child of the gameplay object.
    engine::SceneObject* stage = game.GameplayObject ? game.GameplayObject->Child(0) : nullptr;
    const Stage* behaviour = stage ? stage->GetComponent<Stage>() : nullptr;
    if (!behaviour || !behaviour->hint) {
        return {};
    }
    const auto* drawing = behaviour->hint->GetComponentInChildren<engine::SegmentRenderer>();
    if (!drawing || drawing->positions.empty()) {
        return {};
    }
    // Points already in world space must not be transformed again, hence the identity matrix.
    const glm::mat4 toWorld =
        drawing->useWorldSpace ? glm::mat4(1.0f) : drawing->transform().LocalToWorld();
    std::vector<glm::vec2> points;
    for (const glm::vec3& p : drawing->positions) {
        // The 1 in w makes the matrix's translation count; z is dropped.
        const glm::vec4 world = toWorld * glm::vec4(p, 1.0f);
        points.push_back({world.x, world.y});
    }
    return points;
}

LevelOutcome PlayLevel(ProbeOptions options, int level, const StrokeChoice& choose,
                       const std::function<void(Probe&)>& atEnd) {
    // Declared before the probe and so destroyed after it: the folder object outlives the game
    // that uses it.
    engine::ScratchFolder data("inkguard-check-");
    // `options` is a copy, so the caller's level and data folder stay as they were.
    options.level = level;
    options.dataDir = data.path();
    Probe probe(options);
    probe.Tick();
    // Levels 10, 15, ... open with the rating prompt on a fresh profile; close it as a player
    // would, or the presses below land on its backdrop.
    if (probe.controller().RateMePopup && probe.controller().RateMePopup->activeSelf()) {
        probe.RunStep({{"call", "RateMe.ClosePopup"}});
    }
    // The first press leaves the main menu; the next one draws.
    probe.RunStep({{"tap", "Canvas/DrawArea"}});
    const std::optional<std::vector<glm::vec2>> stroke = choose(probe);
    if (!stroke) {
        // Gives the default outcome: not played, not won, judgedAt -1. `atEnd` is not called in
        // this case.
        return {};
    }
    if (stroke->empty()) {
        probe.RunStep({{"tap", "Canvas/DrawArea"}});
    } else {
        json points = json::array();
        for (const glm::vec2& p : *stroke) {
            points.push_back({p.x, p.y});
        }
        probe.RunStep({{"stroke", points}});
    }
    LevelOutcome outcome;
    outcome.played = probe.RunStep({{"until", "state == END"}, {"max", kMaxTicksToEnd}});
    outcome.won = probe.controller().isWin;
    if (atEnd) {
        atEnd(probe);
    }
    // The first state after FALLING gives the judgement tick. With FALLING at tick 80 and the next
    // state at 200, judgedAt is 200, and later states leave it alone. It stays -1 if the round
    // never left FALLING.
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

std::vector<int> ShippedLevels(const ProbeOptions& options) {
    std::vector<int> levels;
    for (int level = 1; level <= kHighestLevel; ++level) {
        const auto file =
            options.assetsRoot / "Stages" / ("Stage" + std::to_string(level) + ".json");
        if (std::filesystem::exists(file)) {
            levels.push_back(level);
        }
    }
    return levels;
}

std::string EncodeRun(const LevelOutcome& outcome, double seconds) {
    // The bools are written as 0 or 1, so a round won at tick 200 in 3.25 seconds reads "1 1 200
    // 3.250000".
    return std::to_string(outcome.played) + ' ' + std::to_string(outcome.won) + ' ' +
           std::to_string(outcome.judgedAt) + ' ' + std::to_string(seconds);
}

TimedOutcome DecodeRun(const std::optional<std::string>& line) {
    TimedOutcome result;
    if (!line) {
        return result;
    }
    int played = 0;
    int won = 0;
    // The flags are set only if all four fields were read, so a cut-off line stays a round not
    // played.
    if (std::sscanf(line->c_str(), "%d %d %lld %lf", &played, &won, &result.outcome.judgedAt,
                    &result.seconds) == 4) {
        result.outcome.played = played != 0;
        result.outcome.won = won != 0;
    }
    return result;
}

std::string PlayEncoded(const ProbeOptions& options, int level, const StrokeChoice& choose) {
    // The time covers the whole of PlayLevel, with the game's start and shutdown.
    const auto begin = std::chrono::steady_clock::now();
    const LevelOutcome outcome = PlayLevel(options, level, choose);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    return EncodeRun(outcome, spent.count());
}

}  // namespace inkguard
