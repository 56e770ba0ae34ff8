/*
 * Turns JSON text into the framework's configuration, collecting problems as text instead of
 * throwing. Load fetches the bytes through ReadConfigText, which checks the path before touching
 * the disk, hands the text to Read, then logs what Read collected. Read passes the application
 * table to ReadAppIds and the ads part to BaseAdapterConfig. A problem inside the text costs only
 * the part it concerns, while a file that cannot be read gives no configuration at all.
 */
#include "framework/services/FrameworkGlobalConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/resources/Resources.h"

namespace Tamsel {

namespace {

using json = nlohmann::json;

constexpr std::size_t kMaxConfigBytes = 1 << 20;

// Judges the path by its text alone, without asking the disk. Whole parts are compared, so
// "Config/../x" is refused while "Config/a..b" passes. Backslashes are refused because only some
// platforms treat them as separators, which would make the split into parts differ.
bool IsInsideAssets(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    for (const auto& part : std::filesystem::path(std::string(path))) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

// Scans in table order, so where a package is listed twice the earlier entry wins; entries put at
// the front therefore override later ones. A stored id of 0 cannot be told from no entry.
std::int32_t FrameworkGlobalConfig::GetiOSAppId(std::string_view packageId) const {
    for (const iOSAppIdData& entry : _iOSAppIds) {
        if (entry.packageId == packageId) {
            return entry.appId;
        }
    }
    return 0;
}

std::vector<iOSAppIdData> ReadAppIds(const json& table, const std::string& where,
                                     std::vector<std::string>& errors) {
    std::vector<iOSAppIdData> entries;
    if (!table.is_array()) {
        errors.push_back(where + ": expected an array, found " + table.type_name());
        return entries;
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        const json& item = table[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            errors.push_back(at + ": expected an object, found " + item.type_name());
            continue;
        }
        iOSAppIdData entry;
        bool ok = true;
        // An unknown key is reported but leaves ok set, so its entry is still kept; a known key
        // with a bad value drops the entry.
        for (const auto& [key, value] : item.items()) {
            if (key == "packageId" && value.is_string()) {
                // The range is tested on 64 bits before narrowing, so 2147483648 is reported
                // rather than wrapped. An unsigned number too large for 64 signed bits turns
                // negative in the conversion and fails the first test.
                entry.packageId = value.get<std::string>();
            } else if (key == "appId" && value.is_number_integer() &&
                       value.get<std::int64_t>() >= 0 &&
                       value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
                entry.appId = static_cast<std::int32_t>(value.get<std::int64_t>());
            } else if (key == "packageId" || key == "appId") {
                errors.push_back(at + "." + key + ": expected " +
                                 (key == "appId" ? "a store id from 0 to 2147483647" : "text"));
                ok = false;
            } else {
                errors.push_back(at + ": unknown key \"" + key.substr(0, 80) + "\"");
            }
        }
        if (ok) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

FrameworkGlobalConfig FrameworkGlobalConfig::Read(std::string_view text,
                                                  const std::string& fileName,
                                                  std::vector<std::string>& errors) {
    FrameworkGlobalConfig config;
    // The false argument makes the parser return a discarded value on bad text instead of
    // throwing.
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        errors.push_back(fileName + ": not valid JSON");
        return config;
    }
    if (!parsed.is_object()) {
        errors.push_back(fileName + ": expected an object, found " + parsed.type_name());
        return config;
    }
    for (const auto& [key, value] : parsed.items()) {
        if (key == "_iOSAppIds") {
            config._iOSAppIds = ReadAppIds(value, fileName + ": _iOSAppIds", errors);
        } else if (key == "AdsConfig") {
            if (value.is_object()) {
                config.AdsConfig = BaseAdapterConfig::Read(value, fileName + ": AdsConfig", errors);
            } else {
                // AdsConfig stays empty here, the same state as when the key is absent.
                errors.push_back(fileName + ": AdsConfig: expected an object, found " +
                                 value.type_name());
            }
        } else {
            errors.push_back(fileName + ": unknown key \"" + key.substr(0, 80) + "\"");
        }
    }
    return config;
}

std::optional<std::string> ReadConfigText(std::string_view resourcePath, std::size_t maxBytes) {
    if (!IsInsideAssets(resourcePath)) {
        engine::Log::Error("Configuration path \"{}\" is not inside the assets folder",
                           resourcePath.substr(0, 80));
        return std::nullopt;
    }
    const std::string fileName = std::string(resourcePath) + ".json";
    const engine::FileReadResult read =
        engine::ReadFileBytes(engine::Resources::Root() / fileName, maxBytes);
    if (!read.ok) {
        engine::Log::Error("Configuration {} cannot be read: {}", fileName, read.error);
        return std::nullopt;
    }
    return std::string(read.bytes.begin(), read.bytes.end());
}

std::optional<FrameworkGlobalConfig> FrameworkGlobalConfig::Load(std::string_view resourcePath) {
    const std::optional<std::string> text = ReadConfigText(resourcePath, kMaxConfigBytes);
    if (!text) {
        return std::nullopt;
    }
    std::vector<std::string> errors;
    // Content errors do not make the result empty: text that is not JSON still yields a default
    // configuration, with an empty table and no AdsConfig.
    FrameworkGlobalConfig config = Read(*text, std::string(resourcePath) + ".json", errors);
    for (const std::string& error : errors) {
        engine::Log::Error("{}", error);
    }
    return config;
}

}  // namespace Tamsel
