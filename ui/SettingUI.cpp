/*
 * Shows and changes the three switches kept in the profile. Awake draws them from the saved
 * values; each handler then flips its flag, redraws its switch and saves, so the picture and the
 * profile stay in step.
 */
#include "ui/SettingUI.h"

#include "audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/GameControler.h"
#include "profile/VesperSave.h"

namespace inkguard {

void SettingUI::Awake() {
    if (m_OnImage.name.empty() || m_OffImage.name.empty()) {
        engine::Log::Warning(
            "SettingUI on \"{}\": m_OnImage and m_OffImage name no looks; the "
            "switches cannot show whether they are on",
            sceneObject().name);
    }
    const VesperSave& profile = VesperSave::Instance();
    // Read once, on Awake; a flag changed by other code later would not show here.
    Show(m_SoundBtn.Get(), profile.m_SoundEnable);
    Show(m_SFXBtn.Get(), profile.m_SFXEnable);
    Show(m_HapticBtn.Get(), profile.m_HapticEnable);
}

void SettingUI::Show(engine::Image* image, bool on) const {
    // Without an image only the picture is skipped; the handlers still flip and save the setting.
    if (image) {
        image->SetLook(on ? m_OnImage : m_OffImage);
    }
}

void SettingUI::OnSoundButtonCLick() {
    VesperSave& profile = VesperSave::Instance();
    profile.m_SoundEnable = !profile.m_SoundEnable;
    Show(m_SoundBtn.Get(), profile.m_SoundEnable);
    // Music has to be started or stopped by hand here, since flipping the flag does not itself
    // touch a track that is playing.
    if (profile.m_SoundEnable) {
        SoundManager::Instance().PlayMusic("menu", true);
    } else {
        SoundManager::Instance().StopMusic();
    }
    profile.SaveAll();
}

void SettingUI::OnSFXButtonClick() {
    VesperSave& profile = VesperSave::Instance();
    // Flipped before the click is requested, so PlaySFX is called with the new setting already in
    // the profile.
    profile.m_SFXEnable = !profile.m_SFXEnable;
    Show(m_SFXBtn.Get(), profile.m_SFXEnable);
    SoundManager::Instance().PlaySFX("common_button");
    profile.SaveAll();
}

void SettingUI::OnHapticButtonClick() {
    VesperSave& profile = VesperSave::Instance();
    profile.m_HapticEnable = !profile.m_HapticEnable;
    Show(m_HapticBtn.Get(), profile.m_HapticEnable);
    SoundManager::Instance().PlaySFX("common_button");
    profile.SaveAll();
}

void SettingUI::OnExitPopupClick() {
    SoundManager::Instance().PlaySFX("common_button");
    sceneObject().SetActive(false);
    // Ends the hold that MainMenuUI's settings button put on the round with STATE::NONE.
    GameControler::Instance().m_state = STATE::READY;
}

}  // namespace inkguard
