/*
 * Handles the two answers to the rating prompt: going to the store page, or just closing.
 */
#include "ui/RateMe.h"

#include "audio/SoundManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DevicePackage.h"
#include "engine/platform/DeviceUrl.h"
#include "profile/VesperSave.h"
#include "ui/StorePage.h"

namespace inkguard {

void RateMe::RateBtnClick() {
    SoundManager::Instance().PlaySFX("common_button");
    VesperSave& profile = VesperSave::Instance();
    profile.m_LevelShowRate = -1;
    // Saved before the page opens, so the choice is already stored when the player leaves for the
    // store.
    profile.SaveAll();
    engine::Device::OpenURL(
        StorePageAddress(LoadStoreSettings().host, engine::Device::PackageIdentifier()));
}

void RateMe::ClosePopup() {
    sceneObject().SetActive(false);
}

}  // namespace inkguard
