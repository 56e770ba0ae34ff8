/*
 * Describes the player profile to the component registry in one chained call: its base type, the
 * eleven saved fields and the two methods. Each field is registered under the same spelling that
 * the save file uses for it, so one name identifies a value in both places.
 */
#include "profile/ProfileComponents.h"

#include "profile/VesperSave.h"

namespace inkguard {

void RegisterProfileComponents(engine::ComponentRegistry& registry) {
    using V = VesperSave;
    registry.Describe<V>("VesperSave")
        .Base<engine::Behaviour>()
        .Field("m_SoundEnable", &V::m_SoundEnable)
        .Field("m_SFXEnable", &V::m_SFXEnable)
        .Field("m_HapticEnable", &V::m_HapticEnable)
        .Field("m_Stage", &V::m_Stage)
        .Field("m_CharactorSelected", &V::m_CharactorSelected)
        .Field("m_coin", &V::m_coin)
        .Field("m_SkinHairSelected", &V::m_SkinHairSelected)
        .Field("m_SkinBodySelected", &V::m_SkinBodySelected)
        .Field("m_SkinHairUnlocked", &V::m_SkinHairUnlocked)
        .Field("m_SkinBodyUnlocked", &V::m_SkinBodyUnlocked)
        .Field("m_LevelShowRate", &V::m_LevelShowRate)
        .Method("UpdateAll", &V::UpdateAll)
        .Method("SaveAll", &V::SaveAll);
}

}  // namespace inkguard
