#include "profile/VesperSave.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/Trace.h"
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
        GameControler& game = GameControler::Instance();
        // A level the game does not have would load no stage, and NextStage would walk on
        // from it; the furthest level reached is one the game has.
        const int lastLevel = std::max(1, game.maxLevel);
        const int level = std::clamp(m_Stage, 1, lastLevel);
        if (level != m_Stage) {
            engine::Log::Warning(
                "The save file's furthest level {} is not one of levels 1 to {}; "
                "resuming at level {}",
                m_Stage, lastLevel, level);
            m_Stage = level;
        }
        game.currentLevel = m_Stage;
    } else {
        static_cast<SaveConfig&>(*this) = SaveConfig{};
    }
}

void VesperSave::SaveAll() {
    SaveSystem::SavePlayer(*this);
}

void VesperSave::ChangeCoins(int delta, std::string_view reason) {
    m_coin = engine::SaturatingAdd(m_coin, delta);
    engine::Trace::Emit("coins", {{"delta", delta}, {"coin", m_coin}, {"for", reason}});
}

}  // namespace inkguard
