#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Settings files are a few lines of JSON; anything near this size is not one.
inline constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;

// Reads a settings file's text as one JSON object, refusing anything nested deeper than
// `maxDepth` before it can cost anything. Otherwise nothing, with one line in `errors` that
// names `file`. Never throws.
std::optional<nlohmann::json> ReadSettingsObject(std::string_view text, const std::string& file,
                                                 std::vector<std::string>& errors,
                                                 int maxDepth = 8);

// The text of the settings file at `resourcePath` below the assets root, or nothing with the
// reason in `error` (missing, unreadable, larger than kMaxSettingsFileBytes).
std::optional<std::string> ReadSettingsText(const std::string& resourcePath, std::string& error);

// `value` as a number from `min` to `max`; otherwise nothing, with one line in `errors` naming
// `file` and `key` and the range.
std::optional<double> SettingInRange(const nlohmann::json& value, const std::string& file,
                                     const std::string& key, double min, double max,
                                     std::vector<std::string>& errors);

}  // namespace engine
