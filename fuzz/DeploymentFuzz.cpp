#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/DeploymentSettings.h"
#include "framework/services/FrameworkGlobalConfig.h"

// The deployment settings and the framework's configuration asset read the same table; any
// text must end in settings and errors, only store ids from 0 up are ever taken, and the ads
// configuration's seconds are always within their ranges.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const Tamsel::DeploymentSettings settings =
        Tamsel::DeploymentSettings::Read(text, "settings", errors);
    for (const Tamsel::iOSAppIdData& entry : settings.iOSAppIds) {
        if (entry.appId < 0) {
            __builtin_trap();
        }
    }
    errors.clear();
    const Tamsel::FrameworkGlobalConfig config =
        Tamsel::FrameworkGlobalConfig::Read(text, "config", errors);
    for (const Tamsel::iOSAppIdData& entry : config._iOSAppIds) {
        if (config.GetiOSAppId(entry.packageId) < 0) {
            __builtin_trap();
        }
    }
    if (config.AdsConfig) {
        const float timeout = config.AdsConfig->AdsDownloadTimeout;
        const float retry = config.AdsConfig->AdsErrorRetryInterval;
        const float most = Tamsel::BaseAdapterConfig::kMaxSeconds;
        if (!(timeout > 0.0f && timeout <= most && retry >= 0.0f && retry <= most)) {
            __builtin_trap();
        }
    }
    // The deployment's ad units apply to a block without touching what they do not give.
    Tamsel::PlatformConfig block;
    block.LoadMultipleAds = false;
    settings.adUnits.ApplyTo(block);
    if (block.LoadMultipleAds) {
        __builtin_trap();
    }
    return 0;
}
