/*
 * Turns scenario text into typed steps and rejects bad input before anything runs. ParseScenario
 * parses the JSON under a depth limit and ReadScenario walks the steps; for each one, ReadStep has
 * OnlyVerb settle the verb and its allowed keys, then ReadVerb convert the values. Errors travel
 * back up as ProbeError, and each level puts its own context in front: the step number, an excerpt
 * of the step, and for strokes the point number.
 */
#include "probe/Scenario.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "probe/Targets.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

// A verb and the other keys its step may have.
struct Verb {
    std::string_view name;
    std::array<std::string_view, 2> extras;
};

// Both the recognition of verbs and the check for stray keys use this table. A new verb needs a
// row here, a branch in ReadVerb and a mention in OnlyVerb's message, which lists the verbs by
// hand.
constexpr std::array<Verb, 11> kVerbs{{
    {"wait", {}},
    {"call", {"args", "target"}},
    {"set", {"value", "target"}},
    {"until", {"max"}},
    {"press", {}},
    {"move", {}},
    {"release", {}},
    {"stroke", {}},
    {"tap", {}},
    {"screenshot", {}},
    {"ad", {}},
}};

const Verb* FindVerb(std::string_view name) {
    for (const Verb& verb : kVerbs) {
        if (verb.name == name) {
            return &verb;
        }
    }
    return nullptr;
}

std::string Quoted(std::string_view text) {
    return "\"" + Excerpt(text) + "\"";
}

// Invalid UTF-8 only reaches here from values built in code; it must not stop the message.
std::string Dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The value when it is a whole number; one too large for 64 bits reads as the largest.
std::optional<std::int64_t> WholeNumber(const json& value) {
    // Unsigned goes first because the library counts unsigned values as integers too, and a direct
    // read into 64 signed bits would wrap: 18446744073709551615 would come out as -1. Capped
    // instead, it fails the upper limit in Ticks.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        constexpr auto kLargest =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return static_cast<std::int64_t>(n > kLargest ? kLargest : n);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    // Floating-point values end here even when they are whole, so 10.0 is refused where 10 is
    // accepted.
    return std::nullopt;
}

int Ticks(const json& value, std::string_view key, int least) {
    const std::optional<std::int64_t> n = WholeNumber(value);
    // The range check comes before the cast to int, which therefore cannot overflow: the largest
    // value let through is 864000.
    if (!n || *n < least || *n > kMaxStepTicks) {
        throw ProbeError("\"" + std::string(key) + "\" takes a whole number of ticks from " +
                         std::to_string(least) + " to " + std::to_string(kMaxStepTicks));
    }
    return static_cast<int>(*n);
}

// A coordinate must survive the trip to float.
bool FiniteAsFloat(double value) {
    // 1e39 is a finite double but lies beyond the largest float, about 3.4e38, and converting it
    // would be undefined behaviour.
    return std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max();
}

glm::vec2 WorldPoint(const json& value, std::string_view key) {
    // The order matters: the elements may only be indexed once the value is known to be an array
    // of two. Whole numbers are accepted as coordinates too.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw ProbeError("\"" + std::string(key) + "\" takes a world point [x, y]");
    }
    const double x = value[0].get<double>();
    const double y = value[1].get<double>();
    if (!FiniteAsFloat(x) || !FiniteAsFloat(y)) {
        throw ProbeError("\"" + std::string(key) + "\" takes finite coordinates");
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

std::string Text(const json& value, std::string_view what) {
    // An empty string is refused like a wrong type, and `what` is the whole message for both
    // cases.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        throw ProbeError(std::string(what));
    }
    return value.get<std::string>();
}

std::string Target(const json& step) {
    // Indexing a const object with a missing key is undefined in this library, so the key is
    // tested first, as for the other optional keys.
    if (!step.contains("target")) {
        return {};
    }
    return Text(step["target"],
                "\"target\" takes the path of an object, such as \"Canvas/CoinFly\"");
}

CallStep ReadCall(const json& step) {
    CallStep call;
    std::tie(call.type, call.operation) =
        SplitMember(Text(step["call"], "\"call\" takes \"Type.Operation\""));
    call.target = Target(step);
    // Without "args" the step keeps its default, an empty list. The values themselves are not
    // checked against the operation here.
    if (step.contains("args")) {
        if (!step["args"].is_array()) {
            throw ProbeError("\"args\" takes a list of values");
        }
        call.args = step["args"];
    }
    return call;
}

SetStep ReadSet(const json& step) {
    SetStep set;
    std::tie(set.type, set.field) = SplitMember(Text(step["set"], "\"set\" takes \"Type.field\""));
    // Only the presence of the key is checked, so an explicit null is a legal value to set.
    if (!step.contains("value")) {
        throw ProbeError("\"set\" needs a \"value\"");
    }
    set.target = Target(step);
    set.value = step["value"];
    return set;
}

UntilStep ReadUntil(const json& step) {
    UntilStep until;
    until.condition =
        ParseCondition(Text(step["until"], "\"until\" takes a condition such as \"state == END\""));
    if (step.contains("max")) {
        until.max = Ticks(step["max"], "max", 1);
    }
    return until;
}

StrokeStep ReadStroke(const json& points) {
    // The hint depends on the stage at the time the step runs, so only the flag is stored and the
    // points stay empty.
    if (points == "hint") {
        return {.points = {}, .hint = true};
    }
    if (!points.is_array() || points.empty()) {
        throw ProbeError("\"stroke\" takes a list of world points or \"hint\"");
    }
    StrokeStep stroke;
    stroke.points.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        try {
            stroke.points.push_back(WorldPoint(points[i], "stroke"));
        } catch (const ProbeError& e) {
            // Points are counted from 1 in messages: a bad third point reads "point 3: ...",
            // behind the step's own number and excerpt.
            throw ProbeError("point " + std::to_string(i + 1) + ": " + e.what());
        }
    }
    return stroke;
}

ScreenshotStep ReadScreenshot(const json& value) {
    const std::string file = Text(value, "\"screenshot\" takes a file name");
    // The name goes to C calls, which would stop at a NUL and write somewhere else.
    if (file.find('\0') != std::string::npos) {
        throw ProbeError("\"screenshot\" takes a file name without NUL characters");
    }
    return {file};
}

AdStep ReadAd(const json& value) {
    constexpr std::array<std::pair<std::string_view, AdStep::Action>, 3> kActions{{
        {"finish", AdStep::Action::Finish},
        {"skip", AdStep::Action::Skip},
        {"pressBanner", AdStep::Action::PressBanner},
    }};
    if (value.is_string()) {
        for (const auto& [name, action] : kActions) {
            if (value.get_ref<const std::string&>() == name) {
                return {action};
            }
        }
    }
    // Reached both by values that are not strings and by unknown words; the match is exact, so
    // "Skip" is refused.
    throw ProbeError("\"ad\" takes \"finish\", \"skip\" or \"pressBanner\"");
}

Step ReadVerb(const Verb& verb, const json& step) {
    // Relies on OnlyVerb having found this key in the step; ReadVerb must not be called with a
    // verb the step lacks.
    const json& value = step[std::string(verb.name)];
    if (verb.name == "wait") {
        return WaitStep{Ticks(value, "wait", 0)};
    }
    if (verb.name == "call") {
        return ReadCall(step);
    }
    if (verb.name == "set") {
        return ReadSet(step);
    }
    if (verb.name == "until") {
        return ReadUntil(step);
    }
    if (verb.name == "press") {
        return PressStep{WorldPoint(value, "press")};
    }
    if (verb.name == "move") {
        return MoveStep{WorldPoint(value, "move")};
    }
    if (verb.name == "release") {
        // Only the boolean passes: the library does not treat the number 1 as equal to true.
        if (value != true) {
            throw ProbeError("\"release\" takes true");
        }
        return ReleaseStep{};
    }
    if (verb.name == "stroke") {
        return ReadStroke(value);
    }
    if (verb.name == "tap") {
        return TapStep{Text(value, "\"tap\" takes the path of a UI object")};
    }
    if (verb.name == "ad") {
        return ReadAd(value);
    }
    // The remaining verb is "screenshot"; a verb added to the table without a branch above would
    // also land here.
    return ReadScreenshot(value);
}

const Verb& OnlyVerb(const json& step) {
    if (!step.is_object()) {
        throw ProbeError("a step is an object such as {\"wait\": 10}");
    }
    const Verb* verb = nullptr;
    for (const auto& [key, value] : step.items()) {
        // Unknown keys are passed over in this loop, because the verb that decides whether they
        // are allowed may come later: keys are visited in sorted order, so "args" comes before
        // "call".
        const Verb* found = FindVerb(key);
        if (found && verb) {
            throw ProbeError("a step has one verb, and this one has \"" + std::string(verb->name) +
                             "\" and \"" + key + "\"");
        }
        verb = found ? found : verb;
    }
    if (!verb) {
        throw ProbeError(
            "a step needs one verb: wait, call, set, until, press, move, release, stroke, tap, "
            "screenshot or ad");
    }
    for (const auto& [key, value] : step.items()) {
        // With the verb known, the other keys can be judged: {"wait": 1, "args": []} fails with
        // "wait" takes no "args".
        if (key != verb->name && key != verb->extras[0] && key != verb->extras[1]) {
            throw ProbeError("\"" + std::string(verb->name) + "\" takes no " + Quoted(key));
        }
    }
    return *verb;
}

// The library's message without its "[json.exception.parse_error.101] " and never longer than
// an excerpt of the input: the token it last read, or a number too large for a double, can be
// a megabyte long.
std::string JsonErrorText(const json::exception& error) {
    std::string_view text = error.what();
    if (const auto bracket = text.find("] "); bracket != std::string_view::npos) {
        text.remove_prefix(bracket + 2);
    }
    constexpr std::string_view kLastRead = "; last read: ";
    const auto at = text.find(kLastRead);
    if (at == std::string_view::npos) {
        // Messages without a last-read token are cut as a whole, at twice the usual length to
        // leave room for the library's wording.
        return Excerpt(text, 2 * kExcerptLength);
    }
    // Only the token is shortened, so the position and the reason in front of it survive however
    // long the token is.
    return std::string(text.substr(0, at + kLastRead.size())) +
           Excerpt(text.substr(at + kLastRead.size()));
}

}  // namespace

Step ReadStep(const json& step) {
    try {
        return ReadVerb(OnlyVerb(step), step);
    } catch (const ProbeError& e) {
        // The step is quoted on one line ahead of the reason; ReadScenario then puts the number in
        // front.
        throw ProbeError(Excerpt(Dump(step)) + ": " + e.what());
    }
}

Scenario ReadScenario(const json& scenario) {
    // The size test makes "steps" the only key, so a misspelt or extra key beside it is an error
    // instead of being ignored.
    if (!scenario.is_object() || scenario.size() != 1 || !scenario.contains("steps") ||
        !scenario["steps"].is_array()) {
        throw ProbeError("a scenario is an object with only a \"steps\" array");
    }
    Scenario read;
    const json& steps = scenario["steps"];
    read.steps.reserve(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        try {
            read.steps.push_back(ReadStep(steps[i]));
        } catch (const ProbeError& e) {
            throw ProbeError("step " + std::to_string(i + 1) + " " + e.what());
        }
    }
    return read;
}

Scenario ParseScenario(std::string_view text) {
    const json::parser_callback_t limitDepth = [](int depth, json::parse_event_t event, json&) {
        const bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        // The outermost value opens at depth 0, so 64 nested levels pass and the 65th throws,
        // which ends the parse before the rest is read.
        if (opens && depth >= kMaxScenarioDepth) {
            throw ProbeError("the scenario nests arrays and objects deeper than " +
                             std::to_string(kMaxScenarioDepth) + " levels");
        }
        // Returning false would make the parser drop the value from the result.
        return true;
    };
    json parsed;
    try {
        parsed = json::parse(text, limitDepth);
    } catch (const json::exception& e) {
        // A syntax error, or a number beyond a double.
        throw ProbeError("the scenario is not valid JSON: " + JsonErrorText(e));
    }
    return ReadScenario(parsed);
}

}  // namespace inkguard
