#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/SpriteLook.h"

namespace inkguard {

class VesperSave;

// One button of the skin screen that sells and selects one skin. A press buys the skin when
// it is not owned yet (200 coins, or the not-enough-coins popup when the player has fewer),
// wears it, saves the profile and dresses the preview hero. The screen's refresh of the same
// kind is expected to run after each press (bound beside OnBtnClick in the scene).
class SkinButton : public engine::Behaviour {
public:
    // The skin this button sells and selects: 0 to 31.
    int indexSkin = 0;
    // The price tag, hidden once the skin is owned.
    engine::Ref<engine::SceneObject> coinObject;
    engine::Ref<engine::SceneObject> popupNotEnoughCoin;
    // The button's own image while its skin is worn, and otherwise.
    engine::SpriteLook spriteSelected;
    engine::SpriteLook spriteNormal;
    // The selection mark, shown while its skin is worn.
    engine::Ref<engine::SceneObject> ImageSelected;

    void OnBtnClick();
    // The selected or normal look, by whether this skin is the one worn.
    void UpdateSelected();

    // Whether the profile owns this button's skin (false for an index outside 0..31).
    bool Owned() const;

protected:
    // "HairSkin" or "BodySkin", for messages and events.
    virtual std::string_view Kind() const = 0;
    // The profile's owned set and worn index of this kind.
    virtual int& Unlocked(VesperSave& profile) const = 0;
    virtual int& Selected(VesperSave& profile) const = 0;
    // Whether a press without enough coins clicks before the popup opens.
    virtual bool ClicksWhenTooPoor() const = 0;

    void Awake() override;
    void OnEnable() override;

private:
    void ShowPriceTag();
};

// A hair skin button: owned in m_SkinHairUnlocked, worn as m_SkinHairSelected.
class HairSkin : public SkinButton {
protected:
    std::string_view Kind() const override { return "HairSkin"; }
    int& Unlocked(VesperSave& profile) const override;
    int& Selected(VesperSave& profile) const override;
    bool ClicksWhenTooPoor() const override { return false; }
};

// A body skin button: owned in m_SkinBodyUnlocked, worn as m_SkinBodySelected.
class BodySkin : public SkinButton {
protected:
    std::string_view Kind() const override { return "BodySkin"; }
    int& Unlocked(VesperSave& profile) const override;
    int& Selected(VesperSave& profile) const override;
    bool ClicksWhenTooPoor() const override { return true; }
};

}  // namespace inkguard
