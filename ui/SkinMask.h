#pragma once

#include <optional>
#include <string_view>

namespace inkguard {

// What a hair or body skin costs, in coins.
inline constexpr int kSkinPrice = 200;
// Skin indices run from 0 to kSkinCount - 1: one bit each of a 32-bit owned-skin set.
inline constexpr int kSkinCount = 32;

// The bit of skin `index` in an owned-skin set (1 shifted left by the index; skin 31 is the
// sign bit). An index outside 0..31 has none: it logs an error naming `kind` ("HairSkin") and
// the index, and gives nothing, so no shift is ever out of range.
std::optional<int> SkinBit(int index, std::string_view kind);

// Whether `mask` owns skin `index`; false (with the error above) for an index out of range.
bool SkinOwned(int mask, int index, std::string_view kind);

}  // namespace inkguard
