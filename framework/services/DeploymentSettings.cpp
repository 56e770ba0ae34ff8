/*
 * Reads the deployment settings from a JSON file in the data folder and lets environment variables
 * override them. Read turns text into settings and collects problems without logging; Load feeds
 * it the file, logs what it collected and then applies the variables, so they count even when the
 * file is missing or unreadable.
 */
#include "framework/services/DeploymentSettings.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"

namespace Tamsel {

namespace {

using json = nlohmann::json;

constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// An unset variable and an empty one both give empty text, so setting a variable to nothing does
// not override the file. The null check is needed because a std::string cannot be built from a
// null pointer.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

// Text that does not parse, or is not an object, gives default settings. Past that point a bad or
// unknown key only adds an error, and the other keys are still read.
DeploymentSettings DeploymentSettings::Read(std::string_view text, const std::string& fileName,
                                            std::vector<std::string>& errors) {
    DeploymentSettings settings;
    json parsed;
    try {
        parsed = json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser's own messages quote the text they stopped at, which may be the key.
        errors.push_back(fileName + ": not valid JSON (at byte " + std::to_string(e.byte) + ")");
        return settings;
    } catch (const json::exception&) {
        // A number too large to hold, such as 1e999, makes the parser throw out_of_range rather
        // than parse_error. This wider catch has to come second, as parse_error derives from the
        // same base.
        errors.push_back(fileName + ": not valid JSON (a number out of range)");
        return settings;
    }
    if (!parsed.is_object()) {
        errors.push_back(fileName + ": expected an object, found " + parsed.type_name());
        return settings;
    }
    for (const auto& [key, value] : parsed.items()) {
        if (key == "appsflyerDevKey") {
            if (value.is_string()) {
                settings.appsflyerDevKey = value.get<std::string>();
            } else {
                errors.push_back(fileName + ": appsflyerDevKey: expected text");
            }
        } else if (key == "iOSAppIds") {
            settings.iOSAppIds = ReadAppIds(value, fileName + ": iOSAppIds", errors);
        } else if (key == "adUnits") {
            settings.adUnits = AdUnitSettings::Read(value, fileName + ": adUnits", errors);
        } else {
            // Cut to 80 bytes so a huge key cannot flood the log.
            errors.push_back(fileName + ": unknown key \"" + key.substr(0, 80) + "\"");
        }
    }
    return settings;
}

DeploymentSettings DeploymentSettings::Load(const std::string& ownPackageId) {
    DeploymentSettings settings;
    const std::filesystem::path file = engine::DataFolder::Path() / kFileName;
    // A missing file is not an error: the settings stay at their defaults.
    if (engine::FileExists(file)) {
        const engine::FileReadResult read = engine::ReadFileBytes(file, kMaxSettingsBytes);
        std::vector<std::string> errors;
        if (read.ok) {
            settings = Read(std::string_view(reinterpret_cast<const char*>(read.bytes.data()),
                                             read.bytes.size()),
                            kFileName, errors);
        } else {
            errors.push_back(read.error);
        }
        for (const std::string& error : errors) {
            engine::Log::Error("Deployment settings: {}", error);
        }
    }
    if (std::string key = Variable(kDevKeyVariable); !key.empty()) {
        settings.appsflyerDevKey = std::move(key);
    }
    if (const std::string id = Variable(kAppIdVariable); !id.empty()) {
        std::int32_t appId = 0;
        const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), appId);
        // The whole text must be one number in range. "123abc" stops at the "a", so end falls
        // short; "3000000000" does not fit 32 bits and sets error; "-5" parses but is negative.
        // Each is logged and the ids from the file stay as they were.
        if (error != std::errc{} || end != id.data() + id.size() || appId < 0) {
            engine::Log::Error("Deployment settings: {} is not a store id from 0 to 2147483647",
                               kAppIdVariable);
        } else {
            settings.iOSAppIds.insert(settings.iOSAppIds.begin(), {ownPackageId, appId});
        }
    }
    return settings;
}

}  // namespace Tamsel
