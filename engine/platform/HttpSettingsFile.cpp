/*
 * Turns the JSON settings file into the limits that new requests start from. LoadHttpSettings
 * resets the shared settings, reads the text and hands it to ReadHttpSettings, which checks each
 * key by itself and collects problems as text for the caller to log.
 */
#include "engine/platform/HttpSettingsFile.h"

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsFile.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Rounds to the nearest millisecond instead of cutting off: 2.0006 seconds becomes 2001.
std::chrono::milliseconds Milliseconds(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000.0)));
}

}  // namespace

HttpSettings ReadHttpSettings(std::string_view text, const std::string& file,
                              const HttpSettings& defaults, std::vector<std::string>& errors) {
    // Starting from the defaults means a key that is absent or rejected needs no handling of its
    // own.
    HttpSettings settings = defaults;
    const std::optional<json> object = ReadSettingsObject(text, file, errors);
    if (!object) {
        return settings;
    }
    // One bad value does not stop the loop, so the other keys still apply and one run reports
    // several problems.
    for (const auto& [key, value] : object->items()) {
        if (key == "connectTimeLimit") {
            if (auto s = SettingInRange(value, file, key, 0.1, 120.0, errors)) {
                settings.connectTimeLimit = Milliseconds(*s);
            }
        } else if (key == "totalTimeLimit") {
            if (auto s = SettingInRange(value, file, key, 0.1, 3600.0, errors)) {
                settings.totalTimeLimit = Milliseconds(*s);
            }
        } else if (key == "lowSpeedBytesPerSecond") {
            if (auto b = SettingInRange(value, file, key, 0.0, 1e9, errors)) {
                settings.lowSpeedBytesPerSecond = static_cast<long>(*b);
            }
        } else if (key == "lowSpeedTime") {
            if (auto s = SettingInRange(value, file, key, 1.0, 3600.0, errors)) {
                // The fraction is dropped, so 2.9 becomes 2 seconds; the lower bound of 1.0 keeps
                // the result from reaching 0.
                settings.lowSpeedTime = std::chrono::seconds(static_cast<long long>(*s));
            }
        } else if (key == "maxRedirects") {
            // The upper bound of 5.0 is what holds the redirect cap, and 4.9 counts as 4.
            if (auto n = SettingInRange(value, file, key, 0.0, 5.0, errors)) {
                settings.maxRedirects = static_cast<int>(*n);
            }
        } else if (key == "maxBodyBytes") {
            // From one byte up to 1 GiB (1073741824 bytes).
            if (auto b = SettingInRange(value, file, key, 1.0, 1024.0 * 1024.0 * 1024.0, errors)) {
                settings.maxBodyBytes = static_cast<std::size_t>(*b);
            }
        } else {
            // The key is cut to 80 bytes so that a huge one cannot flood the log.
            errors.push_back(file + ": unknown key \"" + key.substr(0, 80) + "\"");
        }
    }
    return settings;
}

void LoadHttpSettings() {
    // Reset first, so that limits from an earlier load do not survive when the file is now absent
    // or unreadable.
    Http::settings() = HttpSettings{};
    if (!FileExists(Resources::Root() / kHttpSettingsPath)) {
        return;
    }
    std::string error;
    const std::optional<std::string> text = ReadSettingsText(kHttpSettingsPath, error);
    if (!text) {
        Log::Error("HTTP settings: {}; the default limits apply", error);
        return;
    }
    std::vector<std::string> errors;
    Http::settings() = ReadHttpSettings(*text, kHttpSettingsPath, HttpSettings{}, errors);
    for (const std::string& problem : errors) {
        Log::Error("HTTP settings: {}", problem);
    }
}

}  // namespace engine
