/*
 * Dresses one level button from the saved progress and starts its level when pressed. Refresh
 * compares m_level with the profile's stage and sets the look, the lock and the label from that
 * one comparison. OnBtnClick makes its own checks against the game and the profile, so it does not
 * depend on Refresh having run.
 */
#include "ui/LevelUI.h"

#include <string>

#include "audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/GameControler.h"
#include "profile/VesperSave.h"

namespace inkguard {

void LevelUI::Awake() {
    Refresh();
}

// Changes only the number and its label; the look and the lock stay as they were until Refresh is
// called.
void LevelUI::SetLevel(int level) {
    m_level = level;
    if (m_levelText) {
        m_levelText->text = std::to_string(level);
    }
}

void LevelUI::Refresh() {
    if (!VesperSave::IsInstanceValid()) {
        return;
    }
    const int stage = VesperSave::Instance().m_Stage;
    const bool locked = m_level > stage;
    if (auto* button = sceneObject().GetComponent<engine::Button>()) {
        button->interactable = !locked;
    }
    // With stage 5, level 3 is passed, level 5 is current and level 6 is locked.
    const Look look = locked ? kLocked : (m_level == stage ? kCurrent : kPassed);
    auto* image = sceneObject().GetComponent<engine::Image>();
    // Guards the index below. A list of two looks still serves passed and current buttons and logs
    // the error only for a locked one; the lock and the label are updated either way.
    if (static_cast<std::size_t>(look) >= Btn_Status.size()) {
        engine::Log::Error(
            "LevelUI \"{}\": Btn_Status has {} looks, needs passed, current and "
            "locked",
            sceneObject().name, Btn_Status.size());
    } else if (image) {
        image->SetLook(Btn_Status[static_cast<std::size_t>(look)]);
    }
    if (m_lock) {
        m_lock->sceneObject().SetActive(locked);
    }
    if (m_levelText) {
        m_levelText->sceneObject().SetActive(!locked);
    }
}

void LevelUI::OnBtnClick() {
    if (!GameControler::IsInstanceValid() || !VesperSave::IsInstanceValid()) {
        return;
    }
    GameControler& game = GameControler::Instance();
    // Checked before the lock, so a number outside the game's range never reaches currentLevel,
    // however far the profile has got.
    if (m_level < 1 || m_level > game.maxLevel) {
        engine::Log::Warning("LevelUI: level {} is not one of the game's 1 to {}", m_level,
                             game.maxLevel);
        return;
    }
    if (m_level > VesperSave::Instance().m_Stage) {
        engine::Log::Warning("LevelUI: level {} is locked; the furthest level reached is {}",
                             m_level, VesperSave::Instance().m_Stage);
        return;
    }
    SoundManager::Instance().PlaySFX("common_button");
    game.currentLevel = m_level;
    game.LoadStage();
    game.ShowIngameMM();
}

}  // namespace inkguard
