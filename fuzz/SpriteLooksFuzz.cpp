#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/SpriteLook.h"

// The sprite looks file: any text gives looks whose sizes are within their ranges and a list of
// problems; anything escaping is a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    for (const engine::SpriteLook& look :
         engine::SpriteLooks::Read(text, "UI/SpriteLooks.json", errors)) {
        if (!(look.radius >= 0.0f && std::isfinite(look.radius)) ||
            !(look.borderWidth >= 0.0f && std::isfinite(look.borderWidth)) ||
            !(look.iconSize >= 0.0f && look.iconSize <= 1.0f)) {
            __builtin_trap();
        }
    }
    return 0;
}
