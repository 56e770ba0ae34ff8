#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Tamsel {

// What the geolocation service's answer says about the country of the network address.
struct GeolocationAnswer {
    // The "country_code" text in lower case; nullopt when the answer gives none.
    std::optional<std::string> countryCode;
    // Why there is none ("not JSON: ...", "no \"country_code\""), for the log; empty when
    // there is one.
    std::string problem;
};

// Reads the body of the service's answer. Only a JSON object whose "country_code" is text
// gives a country; an empty body, text that is not JSON, JSON nested deeper than
// kMaxGeolocationDepth, a value that is not an object, a missing key or one that is not text
// give none. Never throws; costs one parse of the body.
GeolocationAnswer ReadGeolocationAnswer(std::string_view body);

// An answer is a flat object; anything deeper is not one.
inline constexpr int kMaxGeolocationDepth = 16;
// Problems longer than this are cut, so a hostile body cannot flood the log.
inline constexpr std::size_t kMaxProblemLength = 200;

}  // namespace Tamsel
