#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ads/BaseAdapterConfig.h"

namespace Tamsel {

// One application of the maker's: its package identifier and its numeric store id.
struct iOSAppIdData {
    std::string packageId;
    std::int32_t appId = 0;

    bool operator==(const iOSAppIdData&) const = default;
};

// The framework's configuration asset (assets/Config/FrameworkGlobalConfig.json):
//   {"_iOSAppIds": [{"packageId": "com.maker.game", "appId": 123456789}, ...],
//    "AdsConfig": {...BaseAdapterConfig...}}
// The shipped asset keeps the table empty: the ids are deployment settings, added at start from
// DeploymentSettings ahead of the asset's own entries. Its ad units are our own "house-" ones;
// a deployment's replace them at start (AdUnitSettings).
class FrameworkGlobalConfig {
public:
    std::vector<iOSAppIdData> _iOSAppIds;
    // Absent when the asset has none (the ads manager then shows no ads).
    std::optional<BaseAdapterConfig> AdsConfig;

    // The appId of the first entry whose packageId equals `packageId` exactly; 0 for none.
    std::int32_t GetiOSAppId(std::string_view packageId) const;

    // Reads the asset's text; `fileName` names it in the errors, each naming the JSON path.
    // Entries with errors are left out; keys it does not know are errors and ignored.
    static FrameworkGlobalConfig Read(std::string_view text, const std::string& fileName,
                                      std::vector<std::string>& errors);
    // The asset at a resource path ("Config/FrameworkGlobalConfig" is <assets>/Config/
    // FrameworkGlobalConfig.json); errors logged. None when it is missing, unreadable, or the
    // path leaves the assets folder. Main thread.
    static std::optional<FrameworkGlobalConfig> Load(std::string_view resourcePath);
};

// Reads a resource's text ("Config/TrackingRules" is <assets>/Config/TrackingRules.json); none,
// with the error logged, when it is missing, larger than maxBytes, or the path leaves the
// assets folder. Main thread.
std::optional<std::string> ReadConfigText(std::string_view resourcePath, std::size_t maxBytes);

// The table entries of a JSON array at `where` (an "_iOSAppIds" or "iOSAppIds" value), with
// an error per bad entry; shared by the asset and the deployment settings.
std::vector<iOSAppIdData> ReadAppIds(const nlohmann::json& table, const std::string& where,
                                     std::vector<std::string>& errors);

}  // namespace Tamsel
