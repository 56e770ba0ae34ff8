/*
 * Reduces a web answer to either a lower-case country code or a short reason why there is none.
 * The checks run from the outside in, and the first that fails returns through None, so exactly
 * one of the two results is filled.
 */
#include "framework/services/GeolocationAnswer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Tamsel {

namespace {

using json = nlohmann::json;

// Has its own type so that the depth limit can be caught apart from the parser's own errors.
struct TooDeep : std::runtime_error {
    TooDeep() : std::runtime_error("nested too deep") {}
};

GeolocationAnswer None(std::string problem) {
    // The dots come after the cut, so a shortened problem is 203 bytes long.
    if (problem.size() > kMaxProblemLength) {
        problem.resize(kMaxProblemLength);
        problem += "...";
    }
    return {std::nullopt, std::move(problem)};
}

}  // namespace

GeolocationAnswer ReadGeolocationAnswer(std::string_view body) {
    if (body.empty()) {
        return None("an empty body");
    }
    const json::parser_callback_t limitDepth = [](int depth, json::parse_event_t event, json&) {
        const bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        // The outermost container has depth 0, so 16 levels pass and the seventeenth throws.
        // Returning false would only drop that value and let parsing go on.
        if (opens && depth >= kMaxGeolocationDepth) {
            throw TooDeep();
        }
        return true;
    };
    json answer;
    try {
        answer = json::parse(body, limitDepth);
    } catch (const TooDeep&) {
        return None("JSON nested deeper than " + std::to_string(kMaxGeolocationDepth) + " levels");
    } catch (const json::exception& e) {
        return None(std::string("not JSON (") + e.what() + ")");
    }
    if (!answer.is_object()) {
        return None(std::string("a JSON ") + answer.type_name() + ", not an object");
    }
    const auto found = answer.find("country_code");
    if (found == answer.end()) {
        return None("no \"country_code\"");
    }
    if (!found->is_string()) {
        return None(std::string("\"country_code\" is a ") + found->type_name() + ", not text");
    }
    std::string code = found->get<std::string>();
    // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return {std::move(code), {}};
}

}  // namespace Tamsel
