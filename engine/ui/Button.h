#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Something to press. While pressed it tints the Image on its object with `pressedColor`
// (`normalColor` otherwise); a click, when `interactable`, runs the data bindings of `onClick`
// in order, then the listeners added from code. It needs a raycast target (usually that
// Image) on its object or a child to be hit.
class Button : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    Color normalColor;
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    std::vector<ClickBinding> onClick;

    void AddListener(std::function<void()> listener);
    void RemoveAllListeners();
    // What a click does, for code and the probe; nothing when not interactable.
    void Click();
    bool pressed() const { return pressed_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void SetPressed(bool pressed);

    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace engine
