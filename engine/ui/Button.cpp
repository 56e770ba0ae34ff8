/*
 * Turns pointer events into a tint and a click. Down, up, enabling and disabling all go through
 * SetPressed, which keeps the flag and the Image's tint in step; pointer clicks and calls from
 * code share Click, where interactable is checked.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace engine {

void Button::AddListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

void Button::Click() {
    if (!interactable) {
        return;
    }
    // Copies: a reaction may change this button's bindings or listeners.
    const std::vector<ClickBinding> bindings = onClick;
    const std::vector<std::function<void()>> listeners = listeners_;
    const std::string source = "Button \"" + DescribeReference(&sceneObject()) + "\"";
    for (const ClickBinding& binding : bindings) {
        InvokeBinding(binding, source);
    }
    // A listener removed by an earlier reaction still runs in this click, and one added waits for
    // the next.
    for (const auto& listener : listeners) {
        listener();
    }
}

void Button::OnEnable() {
    SetPressed(false);
}

void Button::OnDisable() {
    SetPressed(false);
}

void Button::OnPointerDown(const PointerEvent&) {
    // A press on a button that is not interactable leaves it in its normal colour.
    SetPressed(interactable);
}

void Button::OnPointerUp(const PointerEvent&) {
    SetPressed(false);
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
    if (auto* image = sceneObject().GetComponent<Image>()) {
        image->tint = pressed ? pressedColor : normalColor;
    }
}

}  // namespace engine
