/*
 * Ties the names used in scene data to the members of the service behaviours, so renaming a string
 * here cuts off data that uses the old name, while renaming only the member does not. BaseUIMenu
 * comes before SystemLoadingPopup, which names it as its base and adds just its own field.
 * CanvasManager is described without fields.
 */
#include "framework/services/ServiceComponents.h"

#include "framework/services/BaseUIMenu.h"
#include "framework/services/CanvasManager.h"
#include "framework/services/SystemLoadingPopup.h"
#include "framework/services/TamselPlayerFilter.h"

namespace Tamsel {

void RegisterServiceComponents(engine::ComponentRegistry& registry) {
    registry.Describe<BaseUIMenu>("BaseUIMenu")
        .Base<engine::Behaviour>()
        .Field("_UILayer", &BaseUIMenu::_UILayer)
        .Field("_Unique", &BaseUIMenu::_Unique);
    registry.Describe<SystemLoadingPopup>("SystemLoadingPopup")
        .Base<BaseUIMenu>()
        .Field("mWaitText", &SystemLoadingPopup::mWaitText);
    registry.Describe<CanvasManager>("CanvasManager").Base<engine::Behaviour>();
    // IPSite and IPCheckTimeLimit are settings (PlayerFilterConfig), not scene data.
    registry.Describe<TamselPlayerFilter>("TamselPlayerFilter")
        .Base<engine::Behaviour>()
        .Field("RestrictLanguages", &TamselPlayerFilter::RestrictLanguages)
        .Field("RestrictRegions", &TamselPlayerFilter::RestrictRegions)
        .Field("RestrictRegionsByIP", &TamselPlayerFilter::RestrictRegionsByIP);
}

}  // namespace Tamsel
