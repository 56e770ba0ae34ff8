#pragma once

#include <string_view>

namespace Tamsel {

// Hands a promotion record to the manager for a run that asks for one (--promo): the manager's
// object is kept across scene loads, and once the pass has downloaded both files the video
// plays full screen once when `playWhenReady`. False, as OnReceivePromoData, when the record
// is refused.
bool StartPromotion(std::string_view json, bool playWhenReady);

}  // namespace Tamsel
