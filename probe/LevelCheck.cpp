#include "probe/LevelCheck.h"

#include <filesystem>
#include <ostream>

#include "engine/platform/ScratchFolder.h"
#include "engine/render/SegmentRenderer.h"
#include "game/GameControler.h"
#include "game/Stage.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

constexpr int kMaxTicksToEnd = 900;
constexpr int kHighestLevel = 50;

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

Outcome Play(ProbeOptions options, int level, bool withHint) {
    engine::ScratchFolder data("inkguard-check-");
    options.level = level;
    options.dataDir = data.path();
    Probe probe(options);
    probe.Tick();
    // The first press leaves the main menu; the next one draws.
    probe.RunStep({{"tap", "Canvas/DrawArea"}});
    if (withHint) {
        json stroke = HintStroke(probe.controller());
        if (stroke.is_null()) {
            return {};
        }
        probe.RunStep({{"stroke", stroke}});
    } else {
        probe.RunStep({{"tap", "Canvas/DrawArea"}});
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

}  // namespace

bool CheckLevels(const ProbeOptions& options, std::ostream& out) {
    bool allHintsWin = true;
    int checked = 0;
    out << "level  hint          empty tap\n";
    for (int level = 1; level <= kHighestLevel; ++level) {
        const auto file =
            options.assetsRoot / "Stages" / ("Stage" + std::to_string(level) + ".json");
        if (!std::filesystem::exists(file)) {
            continue;
        }
        ++checked;
        const Outcome hint = Play(options, level, true);
        const Outcome tap = Play(options, level, false);
        const bool hintWins = hint.played && hint.won;
        allHintsWin = allHintsWin && hintWins;
        char line[96];
        std::snprintf(line, sizeof line, "%5d  %-12s  %-12s%s\n", level, Describe(hint).c_str(),
                      Describe(tap).c_str(), hintWins ? "" : "  <- the hint loses");
        out << line;
    }
    out << checked << " levels checked; " << (allHintsWin ? "every hint wins" : "a hint loses")
        << '\n';
    return allHintsWin && checked > 0;
}

}  // namespace inkguard
