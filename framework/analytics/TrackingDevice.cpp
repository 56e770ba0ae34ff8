#include "framework/analytics/TrackingDevice.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace Tamsel {

namespace {

bool IsPlainUrlCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7F;
}

}  // namespace

bool TrackingDevice::IsHttpsLink(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size() || !std::all_of(url.begin(), url.end(), IsPlainUrlCharacter)) {
        return false;
    }
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) {
            return false;
        }
    }
    const std::string_view rest = url.substr(kScheme.size());
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    // The host is what follows any user part; it must be there.
    const std::size_t at = authority.rfind('@');
    const std::string_view host =
        at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

std::string TrackingDevice::Udid() {
    return {};
}

std::string TrackingDevice::PackageId() {
    return {};
}

bool TrackingDevice::OpenAttributionLink(std::string_view url) {
    if (!IsHttpsLink(url)) {
        engine::Log::Warning("AppsFlyer link refused: not an https address");
        return false;
    }
    return false;
}

}  // namespace Tamsel
