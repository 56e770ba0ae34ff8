/*
 * Turns command-line text into device settings and passes them to the engine and the player
 * filter. The Parse functions keep no state and answer nullopt for text they refuse, so bad input
 * can be told from a value. ApplyDeviceOptions is the one function here with an effect outside
 * itself.
 */
#include "probe/DeviceOptions.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Device.h"
#include "framework/services/PlayerFilterConfig.h"

namespace inkguard {

// Optionals go on as they are, unset ones included, so the receiving services decide what an unset
// value means.
void ApplyDeviceOptions(const DeviceOptions& options) {
    engine::Device::SetHeadless(true);
    engine::Device::OverrideLanguage(options.language);
    engine::Device::OverrideRegion(options.region);
    engine::Device::OverrideReachability(options.reachability);
    Tamsel::OverridePlayerFilterConfig(options.geolocationUrl, options.geolocationTimeLimit);
}

std::optional<std::string> ParseGeolocationUrlOption(std::string_view text) {
    // The same form an address must have to be opened: absolute http or https, plain text.
    return engine::Device::IsOpenableUrl(text) ? std::optional<std::string>(text) : std::nullopt;
}

std::optional<engine::SystemLanguage> ParseLanguageOption(std::string_view text) {
    // The engine's own names go first; text that is no such name is then read as a locale.
    if (auto named = engine::EnumFromName<engine::SystemLanguage>(text)) {
        return named;
    }
    const std::optional<engine::Locale> locale = engine::Device::ParsePosixLocale(text);
    if (!locale) {
        return std::nullopt;
    }
    const engine::SystemLanguage language = engine::Device::LanguageOf(*locale);
    // A well-formed locale whose language the engine does not know is refused too.
    return language == engine::SystemLanguage::Unknown ? std::nullopt : std::optional(language);
}

std::optional<std::string> ParseRegionOption(std::string_view text) {
    // Plain ranges keep the test independent of the C locale. "cn" passes with its case kept;
    // "CHN" and "C1" do not.
    const bool letters = text.size() == 2 && std::all_of(text.begin(), text.end(), [](char c) {
                             return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                         });
    return letters ? std::optional<std::string>(text) : std::nullopt;
}

std::optional<engine::NetworkReachability> ParseReachabilityOption(std::string_view text) {
    if (text == "none") {
        return engine::NetworkReachability::NotReachable;
    }
    if (text == "lan") {
        return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    if (text == "mobile") {
        return engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    return std::nullopt;
}

}  // namespace inkguard
