// Addresses in the browser (and under Node) are read by the platform's own URL parser, the one
// its fetch uses, instead of curl's.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/Http.h"
#include "engine/platform/HttpAddress.h"

namespace engine {

namespace {

// scheme://host[:port]/path of the address, or an empty text when it cannot be parsed.
EM_JS(char*, ParsedWithoutSecrets, (const char* address), {
    try {
        const url = new URL(UTF8ToString(address));
        const text =
            url.protocol + "//" + url.hostname + (url.port ? ":" + url.port : "") + url.pathname;
        return allocateUTF8(text);
    } catch (e) {
        return allocateUTF8("");
    }
});

std::string Parsed(const std::string& address) {
    const std::unique_ptr<char, decltype(&std::free)> text(ParsedWithoutSecrets(address.c_str()),
                                                           &std::free);
    return text ? std::string(text.get()) : std::string();
}

}  // namespace

std::string RedactedAddress(const std::string& address) {
    if (address.empty()) {
        return "(no address)";
    }
    const std::string parsed = Parsed(address);
    return parsed.empty() ? "(unreadable address)" : parsed;
}

bool IsWebAddress(const std::string& address) {
    const std::string parsed = Parsed(address);
    const bool web = parsed.starts_with("http://") || parsed.starts_with("https://");
    return web && parsed.find("://") + 3 < parsed.size() && parsed[parsed.find("://") + 3] != '/';
}

}  // namespace engine
