/*
 * Passes the tracking bindings' device questions on to the engine's device layer, and hands a link
 * to the opener only after the https check accepts it.
 */
#include "framework/analytics/TrackingDevice.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace Tamsel {

bool TrackingDevice::IsHttpsLink(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    const bool https =
        url.size() > kScheme.size() &&
        std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](char scheme, char c) {
            return scheme == std::tolower(static_cast<unsigned char>(c));
        });
    return https && engine::Device::IsOpenableUrl(url);
}

std::string TrackingDevice::Udid() {
    return engine::Device::UniqueIdentifier();
}

std::string TrackingDevice::PackageId() {
    return std::string(engine::Device::PackageIdentifier());
}

bool TrackingDevice::OpenAttributionLink(std::string_view url) {
    if (!IsHttpsLink(url)) {
        engine::Log::Warning("AppsFlyer link refused: not an https address");
        return false;
    }
    return engine::Device::OpenURL(url);
}

}  // namespace Tamsel
