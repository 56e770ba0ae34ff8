#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class SkeletalAnimator;
}

namespace inkguard {

// The skins of its skeleton's data that `animator` wears whole (every attachment of the skin
// is the one its composed skin shows), by name, in the data's order: for a hero in its
// default looks ["skin_default/skin_default_body", "skin_default/skin_default_hair"].
nlohmann::json WornSkins(const engine::SkeletalAnimator& animator);

// The shop and its skin screen as the player sees them: {"shown", "coins", "coinText",
// "page": "normal" | "special" | null, "popupNotEnoughCoin", "hair" / "body": {"owned":
// [indices], "worn", "buttons": [{"index", "priceTag", "selected", "look"}]}, "preview":
// [worn skins] or null}. A button's "priceTag" and "selected" are its marks' own flags, so
// they read the same whether or not its page is open.
nlohmann::json ShopReport();

}  // namespace inkguard
