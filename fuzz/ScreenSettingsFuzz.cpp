#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/SafeArea.h"

namespace {

bool InRange(const engine::SafeAreaInsets& i) {
    const auto ok = [](int v) { return v >= 0 && v <= engine::kMaxSafeAreaInset; };
    return ok(i.left) && ok(i.top) && ok(i.right) && ok(i.bottom);
}

}  // namespace

// The screen settings file and the --safe-area text: any text gives insets within their range
// (or none), and the safe area they leave of a screen is finite with its anchors in order.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    std::vector<engine::SafeAreaInsets> read{
        engine::ReadScreenSettings(text, "Config/Screen.json", errors)};
    if (const std::optional<engine::SafeAreaInsets> option = engine::ParseSafeAreaInsets(text)) {
        read.push_back(*option);
    }
    for (const engine::SafeAreaInsets& insets : read) {
        if (!InRange(insets)) {
            __builtin_trap();
        }
        for (const glm::ivec2 screen :
             {glm::ivec2(1080, 2400), glm::ivec2(0, 0), glm::ivec2(7, 0)}) {
            const engine::SafeArea area = engine::SafeAreaOf(screen, insets);
            for (int axis = 0; axis < 2; ++axis) {
                if (!std::isfinite(area.anchorMin[axis]) || !std::isfinite(area.anchorMax[axis]) ||
                    area.anchorMin[axis] > area.anchorMax[axis] || area.size[axis] < 0.0f) {
                    __builtin_trap();
                }
            }
        }
    }
    return 0;
}
