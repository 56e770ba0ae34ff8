#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLook.h"

namespace inkguard {

// The settings popup: switches for music, sound effects and vibration. Each press flips the
// profile's switch, shows it, acts at once (music stops or starts again) and saves the profile.
// While the popup is open the round is held (NONE); closing it lets the round start again
// through READY.
class SettingUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> m_SoundBtn;
    engine::Ref<engine::Image> m_SFXBtn;
    engine::Ref<engine::Image> m_HapticBtn;
    // The looks of a switch that is on, and of one that is off.
    engine::SpriteLook m_OnImage;
    engine::SpriteLook m_OffImage;

    // Music: no click sound; on starts "menu" from its beginning, off stops it.
    void OnSoundButtonCLick();
    // Sound effects: the click is heard only when they have just been turned on.
    void OnSFXButtonClick();
    void OnHapticButtonClick();
    // Click sound, hide the popup, let the round wait for a stroke again.
    void OnExitPopupClick();

protected:
    void Awake() override;

private:
    void Show(engine::Image* image, bool on) const;
};

}  // namespace inkguard
