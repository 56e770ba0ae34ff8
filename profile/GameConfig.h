#pragma once

namespace inkguard {

// Bits of the owned-skin sets: skin k is owned when bit k (Skin_k) is set.
namespace GameConfig {
inline constexpr int Skin_0 = 1;
inline constexpr int Skin_1 = 2;
inline constexpr int Skin_2 = 4;
inline constexpr int Skin_3 = 8;
inline constexpr int Skin_4 = 16;
inline constexpr int Skin_5 = 32;
}  // namespace GameConfig

}  // namespace inkguard
