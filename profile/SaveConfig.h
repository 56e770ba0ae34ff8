#pragma once

#include <cstdint>

namespace inkguard {

// The player profile exactly as the save file stores it. The member names are the field names
// written into the file, which is why they keep their original spelling.
struct SaveConfig {
    bool m_SoundEnable = true;
    bool m_SFXEnable = true;
    bool m_HapticEnable = true;
    std::int32_t m_Stage = 1;
    std::int32_t m_CharactorSelected = 0;
    std::int32_t m_coin = 0;
    std::int32_t m_SkinHairSelected = 0;
    std::int32_t m_SkinBodySelected = 0;
    std::int32_t m_SkinHairUnlocked = 1;
    std::int32_t m_SkinBodyUnlocked = 1;
    std::int32_t m_LevelShowRate = 10;

    bool operator==(const SaveConfig&) const = default;
};

}  // namespace inkguard
