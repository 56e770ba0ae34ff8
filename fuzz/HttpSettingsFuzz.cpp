#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/HttpSettingsFile.h"

// The HTTP settings file: any text gives limits within their ranges and a list of problems;
// anything escaping is a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const engine::HttpSettings settings =
        engine::ReadHttpSettings(text, "Config/Http.json", engine::HttpSettings{}, errors);
    if (settings.maxRedirects < 0 || settings.maxRedirects > 5 || settings.maxBodyBytes == 0 ||
        settings.connectTimeLimit.count() <= 0 || settings.totalTimeLimit.count() <= 0) {
        __builtin_trap();
    }
    return 0;
}
