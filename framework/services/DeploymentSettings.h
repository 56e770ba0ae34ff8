#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/ads/AdUnitSettings.h"
#include "framework/services/FrameworkGlobalConfig.h"

namespace Tamsel {

// The settings a deployment gives the game and the source tree never holds: the attribution
// developer key, the store ids of the maker's applications and the ad unit ids. They come from
// the environment and from `deployment-settings.json` in the data folder:
//   {"appsflyerDevKey": "...", "iOSAppIds": [{"packageId": "...", "appId": 123}],
//    "adUnits": {"BannerlId": "...", ...}}
// INKGUARD_APPSFLYER_DEV_KEY replaces the file's key; INKGUARD_APPSFLYER_APP_ID (a store id)
// adds an entry for this application's own package ahead of the file's. The key and the ad
// unit ids are secrets: nothing here logs them, and errors about the file never quote its text.
struct DeploymentSettings {
    static constexpr const char* kFileName = "deployment-settings.json";
    static constexpr const char* kDevKeyVariable = "INKGUARD_APPSFLYER_DEV_KEY";
    static constexpr const char* kAppIdVariable = "INKGUARD_APPSFLYER_APP_ID";

    std::string appsflyerDevKey;
    std::vector<iOSAppIdData> iOSAppIds;
    // Replace the configuration asset's ad units (see AdUnitSettings).
    AdUnitSettings adUnits;

    // The file's text; `fileName` names it in the errors.
    static DeploymentSettings Read(std::string_view text, const std::string& fileName,
                                   std::vector<std::string>& errors);
    // The environment over the data folder's file (a missing file is no error); errors logged.
    // `ownPackageId` is the package the app id variable is for. Main thread.
    static DeploymentSettings Load(const std::string& ownPackageId);
};

}  // namespace Tamsel
