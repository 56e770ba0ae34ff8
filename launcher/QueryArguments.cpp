/*
 * Turns an address query into command-line words in one pass from left to right. The text is split
 * at '&' and at the first '=' while still encoded, and Decoded then runs on each piece, so an
 * encoded separator such as %26 stays part of its key or value.
 */
#include "launcher/QueryArguments.h"

#include "engine/core/HexDigit.h"

namespace inkguard {

namespace {

// A '%' not followed by two hexadecimal digits stands for itself.
std::string Decoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() &&
                   engine::HexDigitValue(text[i + 1]) >= 0 &&
                   engine::HexDigitValue(text[i + 2]) >= 0) {
            // For "%41" this is 4 * 16 + 1 = 65, the letter A.
            decoded += static_cast<char>(engine::HexDigitValue(text[i + 1]) * 16 +
                                         engine::HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

}  // namespace

std::vector<std::string> QueryArguments(std::string_view query) {
    if (const auto fragment = query.find('#'); fragment != std::string_view::npos) {
        query = query.substr(0, fragment);
    }
    if (query.starts_with('?')) {
        query.remove_prefix(1);
    }
    std::vector<std::string> arguments;
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const auto equals = pair.find('=');
        const std::string key = Decoded(pair.substr(0, equals));
        if (key.empty()) {
            continue;
        }
        arguments.push_back("--" + key);
        // An '=' with nothing after it still adds an empty word: "seed=" gives "--seed" and "",
        // while "seed" gives "--seed" alone.
        if (equals != std::string_view::npos) {
            arguments.push_back(Decoded(pair.substr(equals + 1)));
        }
    }
    return arguments;
}

}  // namespace inkguard
