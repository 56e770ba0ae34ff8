/*
 * Fills a platform block by walking the keys that are present in the JSON, so a missing key keeps
 * its member default. Text keys are looked up in kPlatformTextFields, so a new text setting needs
 * only a member and a table row. Problems are appended to the caller's list and reading goes on,
 * so one pass reports all of them.
 */
#include "framework/ads/PlatformConfig.h"

namespace Tamsel {

PlatformConfig PlatformConfig::Read(const nlohmann::json& block, const std::string& where,
                                    std::vector<std::string>& errors) {
    PlatformConfig config;
    if (!block.is_object()) {
        errors.push_back(where + ": expected an object, found " + block.type_name());
        return config;
    }
    for (const auto& [key, value] : block.items()) {
        if (key == "LoadMultipleAds") {
            if (value.is_boolean()) {
                config.LoadMultipleAds = value.get<bool>();
            } else {
                errors.push_back(where + ".LoadMultipleAds: expected true or false, found " +
                                 value.type_name());
            }
            continue;
        }
        bool known = false;
        for (const PlatformTextField& field : kPlatformTextFields) {
            if (key != field.name) {
                continue;
            }
            known = true;
            if (value.is_string()) {
                config.*field.member = value.get<std::string>();
            } else {
                errors.push_back(where + "." + key + ": expected text, found " + value.type_name());
            }
        }
        // The key comes from the input, so at most its first 80 bytes go into the message.
        if (!known) {
            errors.push_back(where + ": unknown key \"" + key.substr(0, 80) + "\"");
        }
    }
    return config;
}

}  // namespace Tamsel
