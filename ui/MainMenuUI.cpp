/*
 * Runs the main menu: Start begins the music and sets the round's state, and Update copies the
 * level and the coins to their labels on every tick, so no other code has to announce a change.
 */
#include "ui/MainMenuUI.h"

#include "audio/SoundManager.h"
#include "game/GameControler.h"
#include "profile/VesperSave.h"

namespace inkguard {

void MainMenuUI::Start() {
    SoundManager::Instance().PlayMusic("menu", true);
    GameControler::Instance().m_state = STATE::WAITINGDRAW;
}

void MainMenuUI::Update() {
    if (m_stateText) {
        m_stateText->text = "LEVEL " + std::to_string(GameControler::Instance().currentLevel);
    }
    if (m_coin) {
        m_coin->text = std::to_string(VesperSave::Instance().m_coin);
    }
}

void MainMenuUI::OnSettingButtonClick() {
    SoundManager::Instance().PlaySFX("common_button");
    if (m_Setting) {
        m_Setting->SetActive(true);
    }
    // Set even when no popup is assigned; SettingUI's close handler sets the state to READY.
    GameControler::Instance().m_state = STATE::NONE;
}

}  // namespace inkguard
