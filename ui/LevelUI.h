#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteLook.h"

namespace inkguard {

// One level button of the level select. Its look follows the furthest level reached
// (VesperSave.m_Stage): passed and current levels show their number and can be pressed, a
// level beyond it shows the lock and cannot. The Image and Button it dresses are on its own
// object.
class LevelUI : public engine::Behaviour {
public:
    // The looks by index: 0 passed, 1 current, 2 locked.
    std::vector<engine::SpriteLook> Btn_Status;
    engine::Ref<engine::Label> m_levelText;
    engine::Ref<engine::Image> m_lock;
    // The level it starts, from 1.
    int m_level = 1;

    // Stores the level and writes its number on the label.
    void SetLevel(int level);
    // Recomputes the look and pressability from the profile.
    void Refresh();
    // The press: click sound, then play the level straight away (never through an
    // interstitial). A locked level is refused with a warning, whoever calls it.
    void OnBtnClick();

    enum Look { kPassed = 0, kCurrent = 1, kLocked = 2 };

protected:
    void Awake() override;
};

}  // namespace inkguard
