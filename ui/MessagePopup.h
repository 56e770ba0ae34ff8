#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Label.h"

namespace inkguard {

// A generic popup with a title and a message, filled by GameControler.ShowMessagePopup.
class MessagePopup : public engine::Behaviour {
public:
    engine::Ref<engine::Label> m_TitleText;
    engine::Ref<engine::Label> m_MessageText;

    // The close control: click sound, then hide.
    void OnExitPopupClick();
};

}  // namespace inkguard
