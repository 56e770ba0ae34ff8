#include "framework/services/PlayerFilterConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/resources/Resources.h"

namespace Tamsel {

namespace {

using json = nlohmann::json;

// A settings file of a few lines; anything near this size is not one.
constexpr std::size_t kMaxConfigBytes = 64 * 1024;
// Nothing in it nests; deeper input is refused before it can cost anything.
constexpr int kMaxConfigDepth = 8;

struct Overrides {
    std::optional<std::string> ipSite;
    std::optional<double> timeLimit;
};

Overrides& TheOverrides() {
    static Overrides overrides;
    return overrides;
}

std::string Where(const std::string& file, const char* key) {
    return file + " at \"" + key + "\": ";
}

}  // namespace

PlayerFilterConfig ReadPlayerFilterConfig(std::string_view text, const std::string& file,
                                          std::vector<std::string>& errors) {
    PlayerFilterConfig config;
    bool tooDeep = false;
    const json::parser_callback_t limitDepth = [&tooDeep](int depth, json::parse_event_t event,
                                                          json&) {
        const bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        tooDeep = tooDeep || (opens && depth >= kMaxConfigDepth);
        return !tooDeep;
    };
    const json settings = json::parse(text, limitDepth, false);
    if (tooDeep) {
        errors.push_back(file + ": nested deeper than " + std::to_string(kMaxConfigDepth) +
                         " levels");
        return config;
    }
    if (settings.is_discarded() || !settings.is_object()) {
        errors.push_back(file + ": not a JSON object");
        return config;
    }
    for (const auto& [key, value] : settings.items()) {
        if (key == "IPSite") {
            if (value.is_string()) {
                config.IPSite = value.get<std::string>();
            } else {
                errors.push_back(Where(file, "IPSite") + "expected text");
            }
        } else if (key == "IPCheckTimeLimit") {
            const bool inRange = value.is_number() &&
                                 value.get<double>() >= PlayerFilterConfig::kMinTimeLimit &&
                                 value.get<double>() <= PlayerFilterConfig::kMaxTimeLimit;
            if (inRange) {
                config.IPCheckTimeLimit = value.get<double>();
            } else {
                errors.push_back(Where(file, "IPCheckTimeLimit") + "expected seconds from " +
                                 std::to_string(PlayerFilterConfig::kMinTimeLimit) + " to " +
                                 std::to_string(PlayerFilterConfig::kMaxTimeLimit));
            }
        } else {
            errors.push_back(file + ": unknown key \"" + key.substr(0, 80) + "\"");
        }
    }
    return config;
}

PlayerFilterConfig LoadPlayerFilterConfig() {
    const std::string file = PlayerFilterConfig::kResourcePath;
    const engine::FileReadResult read =
        engine::ReadFileBytes(engine::Resources::Root() / file, kMaxConfigBytes);
    PlayerFilterConfig config;
    if (read.ok) {
        std::vector<std::string> errors;
        config = ReadPlayerFilterConfig(
            std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()),
            file, errors);
        for (const std::string& error : errors) {
            engine::Log::Error("Player filter settings: {}", error);
        }
    } else {
        engine::Log::Error("Player filter settings: {}; the address check is skipped", read.error);
    }
    const Overrides& overrides = TheOverrides();
    if (overrides.ipSite) {
        config.IPSite = *overrides.ipSite;
    }
    if (overrides.timeLimit) {
        config.IPCheckTimeLimit = *overrides.timeLimit;
    }
    return config;
}

void OverridePlayerFilterConfig(std::optional<std::string> ipSite,
                                std::optional<double> timeLimit) {
    TheOverrides() = Overrides{std::move(ipSite), timeLimit};
}

}  // namespace Tamsel
