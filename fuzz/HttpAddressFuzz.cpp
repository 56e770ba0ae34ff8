#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Http.h"

// Any text, as a server's redirect could hand it back, must come out of the redaction with no
// query or fragment left in it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string address(reinterpret_cast<const char*>(data), size);
    const std::string redacted = engine::RedactedAddress(address);
    if (redacted.empty() || redacted.find_first_of("?#") != std::string::npos) {
        __builtin_trap();
    }
    return 0;
}
