#pragma once

#include <optional>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiRect.h"
#include "framework/services/SingletonMono.h"

namespace Tamsel {

// Keeps the framework's UI canvas and the loading popup. Placed on a canvas object in a scene,
// it makes that canvas the framework's when it wakes. When the popup is asked for and no scene
// gave a canvas, it makes one of its own: a root "FrameworkCanvas" drawn over every other
// canvas (sortingOrder kOwnCanvasSortingOrder), which goes with the scene like any object.
// Main thread only.
class CanvasManager : public SingletonMono<CanvasManager> {
public:
    // Shows or hides the loading popup, making it (and the framework canvas, when there is
    // none) the first time; afterwards it is only activated and deactivated.
    static void ShowSystemLoadingPopup(bool show);

    // The framework canvas's rectangle in canvas units; nullopt while there is none.
    static std::optional<engine::UiRect> UICanvasRect();

    // Above any canvas the game places.
    static constexpr int kOwnCanvasSortingOrder = 1000;

    inline static engine::Ref<engine::SceneObject> sSystemLoadingPopup;
    inline static engine::Ref<engine::Canvas> _UICanvas;
    // The canvas object's own rectangle when it has one; a canvas without one covers the
    // whole screen.
    inline static engine::Ref<engine::LayoutRect> _UIRectTrans;

protected:
    void Awake() override;

private:
    static engine::Canvas& FrameworkCanvas();
};

}  // namespace Tamsel
