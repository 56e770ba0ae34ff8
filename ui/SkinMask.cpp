#include "ui/SkinMask.h"

#include <cstdint>

#include "engine/core/Log.h"

namespace inkguard {

std::optional<int> SkinBit(int index, std::string_view kind) {
    if (index < 0 || index >= kSkinCount) {
        engine::Log::Error("{} skin index {} is outside 0-{}; it is never owned or worn", kind,
                           index, kSkinCount - 1);
        return std::nullopt;
    }
    // Shifted as unsigned so that skin 31 is the sign bit rather than an overflow.
    return static_cast<int>(std::uint32_t{1} << static_cast<unsigned>(index));
}

bool SkinOwned(int mask, int index, std::string_view kind) {
    const std::optional<int> bit = SkinBit(index, kind);
    return bit && (mask & *bit) != 0;
}

}  // namespace inkguard
