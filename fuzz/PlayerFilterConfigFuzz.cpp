#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/PlayerFilterConfig.h"

// The player filter's settings file: any text gives settings within their ranges and a list
// of problems; anything escaping is a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const Tamsel::PlayerFilterConfig config =
        Tamsel::ReadPlayerFilterConfig(text, "Config/PlayerFilter.json", errors);
    if (config.IPCheckTimeLimit < Tamsel::PlayerFilterConfig::kMinTimeLimit ||
        config.IPCheckTimeLimit > Tamsel::PlayerFilterConfig::kMaxTimeLimit) {
        __builtin_trap();
    }
    return 0;
}
