#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tamsel {

// ASCII lower case; other bytes unchanged.
std::string LowerAscii(std::string_view text);

// Whether `code` contains an entry of `entries` as a substring, both compared in lower case.
// An empty entry restricts no one: as a substring it would match every code.
bool ContainsAnyEntry(std::string_view code, const std::vector<std::string>& entries);

}  // namespace Tamsel
