/*
 * Builds the player filter's settings in layers: built-in defaults, then the values of the
 * settings file that pass their checks, then a run's overrides. The overrides sit in one static
 * object without a lock, and are read on each load, so they must be set before the load that
 * should see them.
 */
#include "framework/services/PlayerFilterConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/SettingsFile.h"

namespace Tamsel {

namespace {

using json = nlohmann::json;

struct Overrides {
    std::optional<std::string> ipSite;
    std::optional<double> timeLimit;
};

// Made on first use, with both values empty, so without a call to OverridePlayerFilterConfig the
// file's settings stand.
Overrides& TheOverrides() {
    static Overrides overrides;
    return overrides;
}

}  // namespace

PlayerFilterConfig ReadPlayerFilterConfig(std::string_view text, const std::string& file,
                                          std::vector<std::string>& errors) {
    PlayerFilterConfig config;
    const std::optional<json> settings = engine::ReadSettingsObject(text, file, errors);
    if (!settings) {
        return config;
    }
    for (const auto& [key, value] : settings->items()) {
        if (key == "IPSite") {
            if (value.is_string()) {
                config.IPSite = value.get<std::string>();
            } else {
                errors.push_back(file + " at \"IPSite\": expected text");
            }
        } else if (key == "IPCheckTimeLimit") {
            // A value that SettingInRange refuses falls back to what config already holds, the
            // default of 5 seconds.
            config.IPCheckTimeLimit =
                engine::SettingInRange(value, file, key, PlayerFilterConfig::kMinTimeLimit,
                                       PlayerFilterConfig::kMaxTimeLimit, errors)
                    .value_or(config.IPCheckTimeLimit);
        } else {
            errors.push_back(file + ": unknown key \"" + key.substr(0, 80) + "\"");
        }
    }
    return config;
}

PlayerFilterConfig LoadPlayerFilterConfig() {
    const std::string file = PlayerFilterConfig::kResourcePath;
    PlayerFilterConfig config;
    std::string error;
    if (const std::optional<std::string> text = engine::ReadSettingsText(file, error)) {
        std::vector<std::string> errors;
        config = ReadPlayerFilterConfig(*text, file, errors);
        for (const std::string& problem : errors) {
            engine::Log::Error("Player filter settings: {}", problem);
        }
    } else {
        // The defaults remain, and their IPSite is empty, which is what makes the filter skip its
        // address check.
        engine::Log::Error("Player filter settings: {}; the address check is skipped", error);
    }
    // Applied after both branches, so an override also holds when the file could not be read.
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
    // Replaces both values together: a nullopt also clears what an earlier call had set.
    TheOverrides() = Overrides{std::move(ipSite), timeLimit};
}

}  // namespace Tamsel
