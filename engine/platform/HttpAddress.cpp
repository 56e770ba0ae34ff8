/*
 * Parses addresses with curl's URL parser to answer two questions: how to show one without its
 * sensitive parts, and whether the HTTP client may fetch it. Both functions go through Parse, then
 * copy out single parts with Part.
 */
#include <curl/curl.h>

#include <memory>

#include "engine/platform/Http.h"
#include "engine/platform/HttpTransfer.h"

namespace engine {

namespace {

struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextFree {
    void operator()(char* text) const { curl_free(text); }
};

std::unique_ptr<CURLU, UrlFree> Parse(const std::string& address) {
    std::unique_ptr<CURLU, UrlFree> url(curl_url());
    // The flag lets schemes this curl build does not support parse as well, so the scheme check is
    // left to IsWebAddress.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
                    CURLUE_OK) {
        return nullptr;
    }
    return url;
}

// The part, or nothing when the address has none.
std::string Part(CURLU* url, CURLUPart part) {
    char* raw = nullptr;
    if (curl_url_get(url, part, &raw, 0) != CURLUE_OK || !raw) {
        return {};
    }
    const std::unique_ptr<char, TextFree> text(raw);
    return text.get();
}

}  // namespace

std::string RedactedAddress(const std::string& address) {
    if (address.empty()) {
        return "(no address)";
    }
    const auto url = Parse(address);
    if (!url) {
        return "(unreadable address)";
    }
    std::string redacted =
        Part(url.get(), CURLUPART_SCHEME) + "://" + Part(url.get(), CURLUPART_HOST);
    // With flags 0 curl gives no default port: an address naming 8080 gets ":8080", one naming
    // none gets nothing.
    const std::string port = Part(url.get(), CURLUPART_PORT);
    if (!port.empty()) {
        redacted += ":" + port;
    }
    return redacted + Part(url.get(), CURLUPART_PATH);
}

bool IsWebAddress(const std::string& address) {
    const auto url = Parse(address);
    if (!url) {
        return false;
    }
    const std::string scheme = Part(url.get(), CURLUPART_SCHEME);
    // The host test rejects an address whose scheme fits but which names no server.
    return (scheme == "http" || scheme == "https") && !Part(url.get(), CURLUPART_HOST).empty();
}

}  // namespace engine
