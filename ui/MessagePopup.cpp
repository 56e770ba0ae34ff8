/*
 * Closes the popup by deactivating the object that this component sits on.
 */
#include "ui/MessagePopup.h"

#include "audio/SoundManager.h"
#include "engine/core/SceneObject.h"

namespace inkguard {

void MessagePopup::OnExitPopupClick() {
    SoundManager::Instance().PlaySFX("common_button");
    sceneObject().SetActive(false);
}

}  // namespace inkguard
