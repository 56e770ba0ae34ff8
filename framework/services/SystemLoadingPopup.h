#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "framework/services/BaseUIMenu.h"

namespace Tamsel {

// The full-screen dimmed "Loading..." overlay. On wake it builds its look below its own object
// (a "Background" image at 75 % black, a "WaitText" label, white and centred); each frame it
// moves itself after its siblings, so it is drawn over them, and cycles its dots with the
// unscaled time. Shown and hidden through CanvasManager::ShowSystemLoadingPopup.
class SystemLoadingPopup : public BaseUIMenu {
public:
    SystemLoadingPopup();

    // The label's text at `unscaledSeconds`: "Loading." then a dot or a space for each whole
    // second past the first within each 3 s.
    static std::string TextAt(double unscaledSeconds);

    // The label's size at the reference height, before the canvas's own scaling.
    static constexpr float kReferenceFontSize = 80.0f;
    static constexpr float kReferenceSide = 1080.0f;

    engine::Ref<engine::Label> mWaitText;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Tamsel
