#include "framework/services/ServiceComponents.h"

#include "framework/services/BaseUIMenu.h"
#include "framework/services/CanvasManager.h"
#include "framework/services/SystemLoadingPopup.h"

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
}

}  // namespace Tamsel
