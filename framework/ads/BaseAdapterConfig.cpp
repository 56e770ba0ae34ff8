/*
 * Turns a JSON object into an adapter configuration, starting from the defaults and overwriting
 * only what passes its check. Problems are added as text to the caller's error list and reading
 * goes on, so one pass can report several of them.
 */
#include "framework/ads/BaseAdapterConfig.h"

#include <cmath>

namespace Tamsel {

namespace {

// The seconds at `key`, when a finite number in (low, kMaxSeconds] or [low, kMaxSeconds].
void ReadSeconds(const nlohmann::json& value, const std::string& at, bool lowIncluded, float low,
                 float& out, std::vector<std::string>& errors) {
    if (!value.is_number()) {
        errors.push_back(at + ": expected a number of seconds, found " + value.type_name());
        return;
    }
    const double seconds = value.get<double>();
    const bool aboveLow = lowIncluded ? seconds >= low : seconds > low;
    // The range is tested on the double, before narrowing: 3600.00001 is refused here, although as
    // a float it would round to exactly 3600.
    if (!std::isfinite(seconds) || !aboveLow || seconds > BaseAdapterConfig::kMaxSeconds) {
        errors.push_back(at + ": expected seconds " + (lowIncluded ? "from " : "above ") +
                         std::to_string(static_cast<int>(low)) + " to " +
                         std::to_string(static_cast<int>(BaseAdapterConfig::kMaxSeconds)));
        return;
    }
    out = static_cast<float>(seconds);
}

}  // namespace

BaseAdapterConfig BaseAdapterConfig::Read(const nlohmann::json& object, const std::string& where,
                                          std::vector<std::string>& errors) {
    BaseAdapterConfig config;
    if (!object.is_object()) {
        errors.push_back(where + ": expected an object, found " + object.type_name());
        return config;
    }
    for (const auto& [key, value] : object.items()) {
        const std::string at = where + "." + key;
        if (key == "AdsErrorRetryInterval") {
            ReadSeconds(value, at, true, 0.0f, config.AdsErrorRetryInterval, errors);
        } else if (key == "AdsDownloadTimeout") {
            // Zero is excluded because the request routine compares with >=, so a timeout of 0
            // would end a download at its first check.
            ReadSeconds(value, at, false, 0.0f, config.AdsDownloadTimeout, errors);
        } else if (key == "Android" || key == "iOS") {
            // Binding the chosen optional lets both platforms share one path; it stays empty
            // unless the value is an object.
            std::optional<PlatformConfig>& block = key == "Android" ? config.Android : config.iOS;
            if (value.is_object()) {
                block = PlatformConfig::Read(value, at, errors);
            } else {
                errors.push_back(at + ": expected an object, found " + value.type_name());
            }
        } else {
            // At most 80 bytes of the key are quoted, which keeps a very long key from swelling
            // the message.
            errors.push_back(where + ": unknown key \"" + key.substr(0, 80) + "\"");
        }
    }
    return config;
}

}  // namespace Tamsel
