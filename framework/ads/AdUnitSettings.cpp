/*
 * Reads optional ad unit texts from JSON and writes them over a platform configuration. Both
 * directions use the order of kPlatformTextFields: a key matching entry 2 fills values[2], which
 * ApplyTo writes through the member pointer of entry 2.
 */
#include "framework/ads/AdUnitSettings.h"

#include <algorithm>

namespace Tamsel {

bool AdUnitSettings::Empty() const {
    // An empty text in the JSON still counts as given, and ApplyTo copies it over.
    return std::none_of(values.begin(), values.end(),
                        [](const std::optional<std::string>& value) { return value.has_value(); });
}

void AdUnitSettings::ApplyTo(PlatformConfig& block) const {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i]) {
            block.*kPlatformTextFields[i].member = *values[i];
        }
    }
}

AdUnitSettings AdUnitSettings::Read(const nlohmann::json& object, const std::string& where,
                                    std::vector<std::string>& errors) {
    AdUnitSettings settings;
    if (!object.is_object()) {
        errors.push_back(where + ": expected an object, found " + object.type_name());
        return settings;
    }
    // A bad entry adds an error and is skipped, while the good ones are still returned; the caller
    // has to look at errors to notice.
    for (const auto& [key, value] : object.items()) {
        // A structured binding cannot be captured by every compiler we build with.
        const std::string& name = key;
        const auto field =
            std::find_if(kPlatformTextFields.begin(), kPlatformTextFields.end(),
                         [&name](const PlatformTextField& known) { return known.name == name; });
        if (field == kPlatformTextFields.end()) {
            errors.push_back(where + ": unknown key \"" + key.substr(0, 80) + "\"");
        } else if (!value.is_string()) {
            errors.push_back(where + "." + key + ": expected text, found " + value.type_name());
        } else {
            settings.values[static_cast<std::size_t>(field - kPlatformTextFields.begin())] =
                value.get<std::string>();
        }
    }
    return settings;
}

}  // namespace Tamsel
