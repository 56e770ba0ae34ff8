#pragma once

#include <string>

#include "engine/anim/SkeletalAnimator.h"
#include "game/Character.h"
#include "probe/ShopReport.h"
#include "support/GameProbe.h"
#include "ui/SkinUI.h"

namespace testing_support {

// Names each case of a table by its `name`.
struct CaseName {
    template <class P>
    std::string operator()(const testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};

// What a fresh profile is given before the shop opens.
struct Wallet {
    int coins = 0;
    int hairOwned = 1;
    int bodyOwned = 1;
};

// The real game headless, with the shop opened as its main menu would.
class ShopGame : public GameTest {
protected:
    void OpenShop(const Wallet& wallet = {}) {
        Start().Tick(2);
        profile().m_coin = wallet.coins;
        profile().m_SkinHairUnlocked = wallet.hairOwned;
        profile().m_SkinBodyUnlocked = wallet.bodyOwned;
        ShowShop();
    }
    void ShowShop() {
        probe().RunStep({{"call", "GameControler.ShowShop"}});
        probe().Tick(2);
    }
    // Back to the main menu, through the shop's own back control.
    void LeaveShop() {
        Tap("Back");
        probe().Tick(2);
    }
    // A press of the player's finger on a control of the shop screen.
    void Tap(const std::string& path) { probe().RunStep({{"tap", "Canvas/ShopUI/" + path}}); }

    nlohmann::json Shop() const { return probe_->Report()["ui"]["shop"]; }
    inkguard::SkinUI& skins() { return *engine::FindObjectOfType<inkguard::SkinUI>(); }

    // The skins the hero of the level being played wears.
    nlohmann::json LevelHeroWears() {
        auto* hero = game().GameplayObject->GetComponentInChildren<inkguard::Character>();
        return hero && hero->animator() ? inkguard::WornSkins(*hero->animator())
                                        : nlohmann::json(nullptr);
    }

    static std::string HairSkinName(int index) { return SkinName(index, "hair"); }
    static std::string BodySkinName(int index) { return SkinName(index, "body"); }

private:
    static std::string SkinName(int index, const std::string& part) {
        const std::string n = index > 0 ? std::to_string(index) : "default";
        return "skin_" + n + "/skin_" + n + "_" + part;
    }
};

}  // namespace testing_support
