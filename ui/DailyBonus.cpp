/*
 * Closes the popup by deactivating its object, which is not destroyed.
 */
#include "ui/DailyBonus.h"

#include "engine/core/SceneObject.h"

namespace inkguard {

void DailyBonus::OnExitPopupClick() {
    sceneObject().SetActive(false);
}

}  // namespace inkguard
