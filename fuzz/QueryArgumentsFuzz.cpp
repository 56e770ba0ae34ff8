#include <cstddef>
#include <cstdint>
#include <string_view>

#include "launcher/QueryArguments.h"

// Any page address's query becomes options and their values: the first word is an option that
// names a key, and each pair of the query gives at most an option and its value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view query(reinterpret_cast<const char*>(data), size);
    const auto arguments = inkguard::QueryArguments(query);
    std::size_t pairs = 1;
    for (const char c : query) {
        pairs += c == '&' ? 1 : 0;
    }
    const bool startsWithAnOption =
        arguments.empty() || (arguments.front().starts_with("--") && arguments.front().size() > 2);
    if (!startsWithAnOption || arguments.size() > 2 * pairs) {
        __builtin_trap();
    }
    return 0;
}
