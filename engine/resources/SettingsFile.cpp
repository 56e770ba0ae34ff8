/*
 * Turns small JSON settings files into checked values and reports problems as text.
 * ReadSettingsText fetches a file below the assets root, ReadSettingsObject parses such text into
 * one object, and SettingInRange checks a single number from it. The steps share no state; each
 * returns nothing on failure, so a caller tests one result before taking the next step.
 */
#include "engine/resources/SettingsFile.h"

#include <spdlog/fmt/fmt.h>

#include "engine/platform/FileIO.h"
#include "engine/resources/Resources.h"

namespace engine {

using json = nlohmann::json;

std::optional<json> ReadSettingsObject(std::string_view text, const std::string& file,
                                       std::vector<std::string>& errors, int maxDepth) {
    bool tooDeep = false;
    const json::parser_callback_t limitDepth = [&tooDeep, maxDepth](
                                                   int depth, json::parse_event_t event, json&) {
        const bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        // The outermost object arrives with depth 0, so a limit of 8 admits depths 0 to 7 and
        // trips on the ninth level. From then on the callback discards whatever follows.
        tooDeep = tooDeep || (opens && depth >= maxDepth);
        return !tooDeep;
    };
    json settings = json::parse(text, limitDepth, false);
    // Tested first because discarding can also leave a result that the next check would report as
    // not a JSON object.
    if (tooDeep) {
        errors.push_back(file + ": nested deeper than " + std::to_string(maxDepth) + " levels");
        return std::nullopt;
    }
    if (settings.is_discarded() || !settings.is_object()) {
        errors.push_back(file + ": not a JSON object");
        return std::nullopt;
    }
    return settings;
}

std::optional<std::string> ReadSettingsText(const std::string& resourcePath, std::string& error) {
    const FileReadResult read =
        ReadFileBytes(Resources::Root() / resourcePath, kMaxSettingsFileBytes);
    if (!read.ok) {
        error = read.error;
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
}

std::optional<double> SettingInRange(const json& value, const std::string& file,
                                     const std::string& key, double min, double max,
                                     std::vector<std::string>& errors) {
    // Both bounds are included: from 0 to 1, the number 1 is accepted, while 1.5 and the string
    // "1" are refused.
    if (value.is_number() && value.get<double>() >= min && value.get<double>() <= max) {
        return value.get<double>();
    }
    errors.push_back(fmt::format("{} at \"{}\": expected a number from {} to {}", file,
                                 key.substr(0, 80), min, max));
    return std::nullopt;
}

}  // namespace engine
