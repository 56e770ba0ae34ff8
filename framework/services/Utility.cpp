/*
 * Answers small questions for other services, keeping what it learns in static members without a
 * lock. The network state is kept by unscaled time, the save path and device id by the data folder
 * they were read under. File names are cut from URLs by text alone.
 */
#include "framework/services/Utility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"

namespace Tamsel {

namespace {

// The longest file name common file systems take.
constexpr std::size_t kMaxFileName = 255;

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxFileName) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, UTF-8 bytes would be negative and fail the control-character test
        // without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || c == '\\';
    });
}

}  // namespace

bool Utility::HasInternet() {
    return engine::Device::InternetReachability() != engine::NetworkReachability::NotReachable;
}

bool Utility::DelayHasInternet() {
    const auto now = static_cast<float>(engine::Time::unscaledTime());
    // The absolute difference also asks again after the clock jumps back, as from 10 to 0.
    if (std::fabs(now - sLastInternetCheckTime) >= kInternetCheckPeriod) {
        sLastInternetCheckTime = now;
        sLastInternetState = HasInternet();
    }
    return sLastInternetState;
}

const std::string& Utility::GetSavePath() {
    const std::string folder = engine::DataFolder::Path().string();
    if (sSavePath.empty() || sMadeFor != folder) {
        sMadeFor = folder;
        sSavePath = folder.ends_with('/') ? folder : folder + "/";
    }
    return sSavePath;
}

const std::string& Utility::GetUDID() {
    const std::string folder = engine::DataFolder::Path().string();
    // Has its own folder key, since GetSavePath may already have updated sMadeFor. An empty id is
    // asked for again on each call.
    if (sDeviceUDID.empty() || sUDIDMadeFor != folder) {
        sUDIDMadeFor = folder;
        sDeviceUDID = engine::Device::UniqueIdentifier();
    }
    return sDeviceUDID;
}

std::optional<std::string> Utility::GetUrlFilename(std::optional<std::string_view> url) {
    if (!url) {
        return std::nullopt;
    }
    // Cut first, so a slash in the query cannot win: "a/b.mp4?x=/c" gives "b.mp4".
    std::string_view path = url->substr(0, url->find_first_of("?#"));
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view name = path.substr(slash + 1);
    return IsPlainFileName(name) ? std::optional<std::string>(name) : std::nullopt;
}

void Utility::Reset() {
    sDeviceUDID.clear();
    sSavePath.clear();
    sLastInternetState = true;
    // Far enough back that a clock starting near zero asks at once.
    sLastInternetCheckTime = -1000.0f;
    sMadeFor.clear();
    sUDIDMadeFor.clear();
}

}  // namespace Tamsel
