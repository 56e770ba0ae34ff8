#include "profile/VesperSave.h"

#include "game/GameControler.h"
#include "profile/SaveSystem.h"

namespace inkguard {

void VesperSave::Awake() {
    Singleton::Awake();
    if (IsDuplicate()) {
        return;
    }
    UpdateAll();
}

void VesperSave::UpdateAll() {
    if (std::optional<SaveConfig> loaded = SaveSystem::LoadPlayer()) {
        static_cast<SaveConfig&>(*this) = *loaded;
        GameControler::Instance().currentLevel = m_Stage;
    } else {
        static_cast<SaveConfig&>(*this) = SaveConfig{};
    }
}

void VesperSave::SaveAll() {
    SaveSystem::SavePlayer(*this);
}

}  // namespace inkguard
