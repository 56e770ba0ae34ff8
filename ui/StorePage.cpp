/*
 * Works out the web address of the game's store page from an optional settings file and a package
 * identifier. LoadStoreSettings fetches the text, ReadStoreSettings parses it and IsStoreHost
 * decides whether its host may replace the default. Problems are gathered as messages and never
 * stop the load, so a caller always receives settings with a usable host name.
 */
#include "ui/StorePage.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsFile.h"

namespace inkguard {

namespace {

constexpr std::size_t kMaxHostLength = 253;
constexpr std::size_t kMaxLabelLength = 63;
// How much of a bad value a message quotes.
constexpr std::size_t kQuoted = 80;

// The ranges are spelled out, so the answer does not depend on the locale and bytes outside ASCII
// are refused.
bool IsLabelCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

bool IsLabel(std::string_view label) {
    // Emptiness is tested first because front and back need at least one character.
    if (label.empty() || label.size() > kMaxLabelLength || label.front() == '-' ||
        label.back() == '-') {
        return false;
    }
    for (const char c : label) {
        if (!IsLabelCharacter(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsStoreHost(std::string_view host) {
    if (host.empty() || host.size() > kMaxHostLength) {
        return false;
    }
    // Walks the labels from dot to dot: "play.google.com" has dots at 4 and 11, giving "play",
    // "google" and "com". A leading, trailing or doubled dot leaves an empty label, which is
    // refused.
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = host.find('.', start);
        const std::string_view label = host.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!IsLabel(label)) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        start = dot + 1;
    }
}

StoreSettings ReadStoreSettings(std::string_view text, const std::string& file,
                                std::vector<std::string>& errors) {
    StoreSettings settings;
    const std::optional<nlohmann::json> object = engine::ReadSettingsObject(text, file, errors);
    if (!object) {
        return settings;
    }
    for (const auto& [key, value] : object->items()) {
        if (key != "host") {
            errors.push_back(file + ": unknown key \"" + key.substr(0, kQuoted) + "\"");
            continue;
        }
        // The type is tested first, since get_ref throws when the value is not a string.
        if (!value.is_string() || !IsStoreHost(value.get_ref<const std::string&>())) {
            errors.push_back(file + ": \"host\" takes a host name such as \"" + kDefaultStoreHost +
                             "\"");
            // Moves on to the next key, so one pass reports the problems of every key.
            continue;
        }
        settings.host = value.get<std::string>();
    }
    return settings;
}

StoreSettings LoadStoreSettings() {
    if (!engine::FileExists(engine::Resources::Root() / kStoreSettingsPath)) {
        return {};
    }
    std::string error;
    const std::optional<std::string> text = engine::ReadSettingsText(kStoreSettingsPath, error);
    // A file that exists but cannot be read is logged, unlike an absent one, and both give the
    // default host.
    if (!text) {
        engine::Log::Error("Store settings: {}; the store is {}", error, kDefaultStoreHost);
        return {};
    }
    std::vector<std::string> errors;
    StoreSettings settings = ReadStoreSettings(*text, kStoreSettingsPath, errors);
    for (const std::string& problem : errors) {
        engine::Log::Error("Store settings: {}", problem);
    }
    return settings;
}

std::string StorePageAddress(std::string_view host, std::string_view packageId) {
    // The host goes in as given, so it must already be a bare name with no scheme, port or slash.
    std::string address = "https://";
    address += host;
    address += "/store/apps/details?id=";
    address += packageId;
    return address;
}

}  // namespace inkguard
