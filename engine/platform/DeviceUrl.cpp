/*
 * Checks a web address against a strict form and hands it to the system through SDL. The check
 * comes first even in a headless run, so a malformed address is refused there in the same way.
 * Each request ends in one trace event: a refusal carries a shortened, masked copy of the address,
 * an accepted one the full text.
 */
#include "engine/platform/DeviceUrl.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/Device.h"

namespace engine {

namespace {

// Longer addresses are not links a game hands out; refusing them keeps logs readable too.
constexpr std::size_t kMaxUrlLength = 2048;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Printable ASCII without spaces: anything else is not a well-formed address, and the system's
// opener might read it as something other than one.
bool PlainCharacters(std::string_view url) {
    return std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // The backslash is printable, but many URL parsers read it as a slash and could see a
        // different host from the one IsOpenableUrl checks.
        return u > 0x20 && u < 0x7F && c != '\\';
    });
}

std::string Shown(std::string_view url) {
    constexpr std::size_t kShown = 200;
    std::string shown(url.substr(0, kShown));
    for (char& c : shown) {
        const auto u = static_cast<unsigned char>(c);
        c = (u < 0x20 || u >= 0x7F) ? '?' : c;
    }
    return url.size() > kShown ? shown + "..." : shown;
}

}  // namespace

bool Device::IsOpenableUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength || !PlainCharacters(url)) {
        return false;
    }
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // Without a "/", "?" or "#" the search gives npos and all of rest is taken. A rest of ":80/x"
    // leaves ":80", a port with no host name, and is refused.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool Device::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Not opening \"{}\": only http and https addresses are opened", Shown(url));
        Trace::Emit("open-url", {{"url", Shown(url)}, {"opened", false}, {"refused", true}});
        return false;
    }
    // A string_view need not end in a null character, which SDL_OpenURL relies on, so the text is
    // copied.
    const std::string address(url);
    if (IsHeadless()) {
        Trace::Emit("open-url", {{"url", address}, {"opened", false}, {"refused", false}});
        return true;
    }
    const bool opened = SDL_OpenURL(address.c_str()) == 0;
    if (!opened) {
        Log::Warning("Cannot open \"{}\": {}", Shown(url), SDL_GetError());
    }
    Trace::Emit("open-url", {{"url", address}, {"opened", opened}, {"refused", false}});
    return opened;
}

}  // namespace engine
