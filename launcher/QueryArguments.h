#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace inkguard {

// The page's options, from its address's query instead of a command line: "?level=3&seed=7"
// gives {"--level", "3", "--seed", "7"}, a key without a value ("?check-levels") a flag. Keys
// and values are percent-decoded ('+' is a space); an empty key is skipped, and a leading '?'
// and a '#' fragment are not part of the query. The command line then checks every option as
// it does on the desktop.
std::vector<std::string> QueryArguments(std::string_view query);

}  // namespace inkguard
