#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ads/PlatformConfig.h"

namespace Tamsel {

// The ad network adapter's configuration, the "AdsConfig" object of the framework's
// configuration asset:
//   {"AdsErrorRetryInterval": 3.0, "AdsDownloadTimeout": 30.0,
//    "Android": {...PlatformConfig...}, "iOS": {...}}
// Only the Android block is read, on every platform; iOS is kept for the asset's shape.
struct BaseAdapterConfig {
    // Seconds waited after a failed download before the next, plus the growing retry delay.
    float AdsErrorRetryInterval = 3.0f;
    // Seconds after which a download still running counts as failed.
    float AdsDownloadTimeout = 30.0f;
    std::optional<PlatformConfig> Android;
    std::optional<PlatformConfig> iOS;

    // Accepted ranges, in seconds: a retry interval from 0, a timeout above 0, both at most an
    // hour.
    static constexpr float kMaxSeconds = 3600.0f;

    // Reads the object; `where` names it in the errors, each naming the JSON path. A value out
    // of range or of the wrong type keeps the default; a block that is not an object is absent.
    static BaseAdapterConfig Read(const nlohmann::json& object, const std::string& where,
                                  std::vector<std::string>& errors);
};

}  // namespace Tamsel
