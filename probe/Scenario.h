#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "probe/Condition.h"
#include "probe/ProbeError.h"

namespace inkguard {

// The most ticks a "wait", an "until" or --ticks may ask for: four hours at 60 ticks a second.
inline constexpr int kMaxStepTicks = 4 * 60 * 60 * 60;
// Arrays and objects nested deeper than this are refused while parsing. A scenario needs
// four (a point in a stroke); the limit keeps the parser and everything after it off deep
// recursion.
inline constexpr int kMaxScenarioDepth = 64;
// Ticks an "until" step runs at most when it gives no "max".
inline constexpr int kDefaultUntilTicks = 600;

// {"wait": ticks}: runs that many ticks, 0 to kMaxStepTicks.
struct WaitStep {
    int ticks = 0;
};
// {"call": "Type.Operation", "args": [...], "target": "Path"}
struct CallStep {
    std::string type;
    std::string operation;
    // Empty: the first active component of the type.
    std::string target;
    nlohmann::json args = nlohmann::json::array();
};
// {"set": "Type.field", "value": v, "target": "Path"}
struct SetStep {
    std::string type;
    std::string field;
    std::string target;
    nlohmann::json value;
};
// {"until": "condition", "max": ticks}: max is 1 to kMaxStepTicks.
struct UntilStep {
    Condition condition;
    int max = kDefaultUntilTicks;
};
// The pointer in world coordinates, finite as floats.
struct PressStep {
    glm::vec2 at{};
};
struct MoveStep {
    glm::vec2 to{};
};
struct ReleaseStep {};
// Press on the first point, one move per further point, release; never empty. With `hint`,
// the points are the current stage's hint, read when the step runs.
struct StrokeStep {
    std::vector<glm::vec2> points;
    bool hint = false;
};
// Press and release on the centre of the UI object at a path.
struct TapStep {
    std::string path;
};
struct ScreenshotStep {
    std::filesystem::path file;
};
// {"ad": "finish" | "skip" | "pressBanner"}: the viewer of the ad network's ad on screen
// watches the rest of it, closes it early, or presses the banner. Takes no tick: the
// network's answers follow in the next ones.
struct AdStep {
    enum class Action { Finish, Skip, PressBanner };
    Action action = Action::Finish;
};

using Step = std::variant<WaitStep, CallStep, SetStep, UntilStep, PressStep, MoveStep, ReleaseStep,
                          StrokeStep, TapStep, ScreenshotStep, AdStep>;

struct Scenario {
    std::vector<Step> steps;
};

// Reads scenario text, {"steps": [...]}, into validated steps without touching the game.
// Throws ProbeError for text that is not JSON, nests deeper than kMaxScenarioDepth, or has a
// step that is not exactly one known verb with values in range; the message names the step
// by its number and quotes at most a short excerpt of it.
Scenario ParseScenario(std::string_view text);
// The same for a scenario already parsed as JSON.
Scenario ReadScenario(const nlohmann::json& scenario);
// One step; the message quotes at most a short excerpt of it.
Step ReadStep(const nlohmann::json& step);

}  // namespace inkguard
