#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "ui/SkinButton.h"

namespace inkguard {

// The skin screen: the coin balance, two pages of skin buttons switched by the normal and
// special tabs, and the not-enough-coins popup with its offer of 10 coins for a video. The
// preview hero it dresses is GameControler.characterInChangeSkin.
class SkinUI : public engine::Behaviour {
public:
    engine::Ref<engine::Label> coinText;
    engine::Ref<engine::SceneObject> ViewNormal;
    engine::Ref<engine::SceneObject> ViewSpecial;
    std::vector<engine::Ref<HairSkin>> listHairSkin;
    std::vector<engine::Ref<BodySkin>> listBodySkin;
    engine::Ref<engine::SceneObject> popupNotEnoughCoin;

    // Every hair (body) button recomputes its look, so only the worn one shows selected.
    void RefreshHair();
    void RefresBody();
    void NormalBtnClick();
    void SpecialBtnClick();
    // A rewarded video for 10 coins; its reward closes the popup and flies the coins in.
    void CoinAdsClick();
    // The popup's close control: click sound, then hide.
    void ClosePopupNotEnoughCoin();

protected:
    void Update() override;
};

}  // namespace inkguard
