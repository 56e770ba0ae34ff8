/*
 * Turns a press into a purchase, a change of worn skin or a refusal, working on two integers in
 * the profile: a bit set of owned skins and the index worn. The hair and body classes supply these
 * as references, so the shared press code writes straight into the fields of its kind. A press
 * hides the price tag itself but leaves the selection looks to UpdateSelected.
 */
#include "ui/SkinButton.h"

#include "audio/SoundManager.h"
#include "engine/core/Trace.h"
#include "engine/ui/Image.h"
#include "game/GameControler.h"
#include "profile/VesperSave.h"
#include "ui/SkinMask.h"

namespace inkguard {

void SkinButton::Awake() {
    // Said once per button: a bad index in the scene is the author's to fix, not the player's.
    (void)SkinBit(indexSkin, Kind());
}

void SkinButton::OnEnable() {
    ShowPriceTag();
    UpdateSelected();
}

bool SkinButton::Owned() const {
    const int mask = Unlocked(VesperSave::Instance());
    // The range is tested before SkinOwned, which would log an error again on each call for a bad
    // index.
    return indexSkin >= 0 && indexSkin < kSkinCount && SkinOwned(mask, indexSkin, Kind());
}

void SkinButton::ShowPriceTag() {
    if (coinObject) {
        coinObject->SetActive(!Owned());
    }
}

void SkinButton::UpdateSelected() {
    const bool worn = indexSkin == Selected(VesperSave::Instance());
    if (auto* image = sceneObject().GetComponent<engine::Image>()) {
        image->SetLook(worn ? spriteSelected : spriteNormal);
    }
    if (ImageSelected) {
        ImageSelected->SetActive(worn);
    }
}

void SkinButton::OnBtnClick() {
    const std::optional<int> bit = SkinBit(indexSkin, Kind());
    if (!bit) {
        return;
    }
    VesperSave& profile = VesperSave::Instance();
    int& unlocked = Unlocked(profile);
    // With skins 0 and 2 owned the set is 5; skin 3 has bit 8, 5 & 8 is 0, so it is bought and the
    // set becomes 13.
    const bool bought = (unlocked & *bit) == 0;
    if (bought) {
        if (profile.m_coin < kSkinPrice) {
            if (ClicksWhenTooPoor()) {
                SoundManager::Instance().PlaySFX("common_button");
            }
            if (popupNotEnoughCoin) {
                popupNotEnoughCoin->SetActive(true);
            }
            return;
        }
        profile.ChangeCoins(-kSkinPrice, "skin");
        unlocked |= *bit;
        if (coinObject) {
            coinObject->SetActive(false);
        }
    }
    // Reached by owned skins too, which are worn without any charge.
    Selected(profile) = indexSkin;
    engine::Trace::Emit(
        "skin",
        {{"button", Kind()}, {"index", indexSkin}, {"bought", bought}, {"coin", profile.m_coin}});
    // Saved after the coins, owned bit and worn index have all changed, so one save holds the
    // whole purchase.
    profile.SaveAll();
    GameControler::Instance().ChangeSkin();
    SoundManager::Instance().PlaySFX("Skin");
}

int& HairSkin::Unlocked(VesperSave& profile) const {
    return profile.m_SkinHairUnlocked;
}

int& HairSkin::Selected(VesperSave& profile) const {
    return profile.m_SkinHairSelected;
}

int& BodySkin::Unlocked(VesperSave& profile) const {
    return profile.m_SkinBodyUnlocked;
}

int& BodySkin::Selected(VesperSave& profile) const {
    return profile.m_SkinBodySelected;
}

}  // namespace inkguard
