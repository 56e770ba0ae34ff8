/*
 * Compares country or region codes with a list of entries, ignoring ASCII case. The range test
 * does not depend on the locale. Matching is by substring: the entry "U" matches both "us" and
 * "ru".
 */
#include "framework/services/PlayerFilterRules.h"

#include <algorithm>

namespace Tamsel {

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

bool ContainsAnyEntry(std::string_view code, const std::vector<std::string>& entries) {
    const std::string lowerCode = LowerAscii(code);
    return std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
        return !entry.empty() && lowerCode.find(LowerAscii(entry)) != std::string::npos;
    });
}

}  // namespace Tamsel
