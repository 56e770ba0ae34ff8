#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace inkguard {

// Where the game's page in the app store is: the store's web host comes from the assets'
// "Config/Store.json", {"host": "play.google.com"}, and the page is named by the application's
// package identifier.
inline constexpr const char* kStoreSettingsPath = "Config/Store.json";
inline constexpr const char* kDefaultStoreHost = "play.google.com";

struct StoreSettings {
    std::string host = kDefaultStoreHost;
};

// A host name: dot-separated labels of letters, digits and inner hyphens, each 1 to 63
// characters, 253 at most in all.
bool IsStoreHost(std::string_view host);

// Reads the settings' text; `errors` gets one line per problem (naming `file` and the key): an
// unknown key, or a host that is no host name, which then stays the default. Never throws.
StoreSettings ReadStoreSettings(std::string_view text, const std::string& file,
                                std::vector<std::string>& errors);

// The settings of the assets in use; their problems are logged as errors (no file: the
// defaults, silently). Main thread only.
StoreSettings LoadStoreSettings();

// "https://<host>/store/apps/details?id=<packageId>", nothing after the identifier.
std::string StorePageAddress(std::string_view host, std::string_view packageId);

}  // namespace inkguard
