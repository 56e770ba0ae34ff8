/*
 * Reports the shop as JSON from two sources: the saved profile gives coins, owned and worn skins,
 * and the live scene gives what is on screen. ShopReport gathers both, using Kind for hair and
 * body alike and WornSkins for the preview hero. A scene object that is not there turns into
 * false, null or an empty list, so the report can be taken outside the shop too.
 */
#include "probe/ShopReport.h"

#include "engine/anim/SkeletalAnimator.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/Character.h"
#include "game/GameControler.h"
#include "profile/VesperSave.h"
#include "ui/ShopUI.h"
#include "ui/SkinMask.h"
#include "ui/SkinUI.h"

namespace inkguard {

namespace {

using nlohmann::json;

// Asks about the whole parent chain, unlike Set below, which reads only the object's own flag. A
// null reference counts as not shown in both.
bool Shown(const engine::Ref<engine::SceneObject>& object) {
    return object && object->activeInHierarchy();
}

// A button's own marks, shown or not, whether or not its page is open.
bool Set(const engine::Ref<engine::SceneObject>& object) {
    return object && object->activeSelf();
}

// Lists indices from 0 to kSkinCount - 1 in rising order. SkinOwned decides ownership, so the
// mask's layout is not repeated here.
json OwnedIndices(int mask) {
    json owned = json::array();
    for (int index = 0; index < kSkinCount; ++index) {
        if (SkinOwned(mask, index, "")) {
            owned.push_back(index);
        }
    }
    return owned;
}

// Serves both button lists, as long as the type has the members read here. Null entries are
// skipped, so a button's place in the result can differ from its skin: go by "index".
template <class Button>
json Buttons(const std::vector<engine::Ref<Button>>& buttons) {
    json list = json::array();
    for (const auto& button : buttons) {
        if (!button) {
            continue;
        }
        const auto* image = button->sceneObject().template GetComponent<engine::Image>();
        list.push_back({{"index", button->indexSkin},
                        {"priceTag", Set(button->coinObject)},
                        {"selected", Set(button->ImageSelected)},
                        {"look", image ? json(image->look()) : json(nullptr)}});
    }
    return list;
}

json Kind(int mask, int worn, json buttons) {
    return {{"owned", OwnedIndices(mask)}, {"worn", worn}, {"buttons", std::move(buttons)}};
}

}  // namespace

json WornSkins(const engine::SkeletalAnimator& animator) {
    json worn = json::array();
    const engine::Skeleton* pose = animator.pose();
    if (!pose) {
        return worn;
    }
    const engine::Skin& wearing = pose->skin();
    for (const auto& [name, skin] : pose->data().skins) {
        // Starts false for a skin without attachments, which would otherwise pass as worn because
        // nothing contradicts it.
        bool whole = !skin.empty();
        skin.ForEach([&](int slot, const std::string& attachment, const engine::Attachment& a) {
            // Compares addresses: an attachment of the same name that comes from another skin does
            // not count.
            whole = whole && wearing.GetAttachment(slot, attachment) == &a;
        });
        if (whole) {
            worn.push_back(name);
        }
    }
    return worn;
}

json ShopReport() {
    const VesperSave& profile = VesperSave::Instance();
    const auto* game = engine::FindObjectOfType<GameControler>();
    const auto* skins = engine::FindObjectOfType<SkinUI>();
    const auto* shop = engine::FindObjectOfType<ShopUI>();
    json report;
    report["shown"] = game && Shown(game->shopUI);
    report["coins"] = profile.m_coin;
    report["coinText"] = shop && shop->m_CoinText ? json(shop->m_CoinText->text) : json(nullptr);
    // The normal page wins if both views are shown; null means neither is, or there is no skin
    // screen.
    report["page"] = !skins                      ? json(nullptr)
                     : Shown(skins->ViewNormal)  ? json("normal")
                     : Shown(skins->ViewSpecial) ? json("special")
                                                 : json(nullptr);
    report["popupNotEnoughCoin"] = skins && Shown(skins->popupNotEnoughCoin);
    report["hair"] = Kind(profile.m_SkinHairUnlocked, profile.m_SkinHairSelected,
                          skins ? Buttons(skins->listHairSkin) : json::array());
    report["body"] = Kind(profile.m_SkinBodyUnlocked, profile.m_SkinBodySelected,
                          skins ? Buttons(skins->listBodySkin) : json::array());
    // Null means there is no preview animator. An animator without a pose gives an empty list
    // instead.
    const engine::SkeletalAnimator* preview =
        game && game->characterInChangeSkin ? game->characterInChangeSkin->animator() : nullptr;
    report["preview"] = preview ? WornSkins(*preview) : json(nullptr);
    return report;
}

}  // namespace inkguard
