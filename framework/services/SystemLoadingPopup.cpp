/*
 * Builds and animates the loading overlay. Awake creates the dimmed background and the label once,
 * sizing the text from the canvas, and keeps a reference to the label. Update then rewrites the
 * label's text from the clock, so no animation state is stored between frames.
 */
#include "framework/services/SystemLoadingPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "framework/services/CanvasManager.h"

namespace Tamsel {

namespace {

// A rectangle that covers its parent exactly.
void Stretch(engine::SceneObject& object) {
    auto& rect = object.AddComponent<engine::LayoutRect>();
    rect.anchorMin = glm::vec2(0.0f);
    rect.anchorMax = glm::vec2(1.0f);
    rect.anchoredPosition = glm::vec2(0.0f);
    rect.sizeDelta = glm::vec2(0.0f);
}

void PlaceAtZero(engine::SceneObject& object) {
    object.transform().localPosition = glm::vec3(0.0f);
    object.transform().localScale = glm::vec3(1.0f);
}

// Scales by the canvas's shorter side, so turning the screen does not change the size: 1920 by
// 1080 gives 80, and a shorter side of 540 gives 40. Without a canvas the reference size is used.
float FontSize() {
    const std::optional<engine::UiRect> canvas = CanvasManager::UICanvasRect();
    if (!canvas) {
        return SystemLoadingPopup::kReferenceFontSize;
    }
    const glm::vec2 size = canvas->size();
    return SystemLoadingPopup::kReferenceFontSize * std::min(size.x, size.y) /
           SystemLoadingPopup::kReferenceSide;
}

}  // namespace

SystemLoadingPopup::SystemLoadingPopup() {
    _UILayer = eUILayer::Menu;
    _Unique = true;
}

std::string SystemLoadingPopup::TextAt(double unscaledSeconds) {
    // At 4.2 seconds the remainder is 1.2, giving two dots and a space. Spaces stand in for
    // missing dots, so the text always has ten characters.
    const double t = std::fmod(unscaledSeconds, 3.0);
    std::string text = "Loading.";
    text += t >= 1.0 ? "." : " ";
    text += t >= 2.0 ? "." : " ";
    return text;
}

void SystemLoadingPopup::Awake() {
    // Replaces whatever layer the field held before waking, including the constructor's Menu.
    _UILayer = eUILayer::AlwaysOnTop;
    engine::SceneObject& self = sceneObject();

    engine::SceneObject& background = engine::SceneObject::Create("Background", &self);
    PlaceAtZero(background);
    Stretch(background);
    background.AddComponent<engine::Image>().color = engine::Color{0.0f, 0.0f, 0.0f, 0.75f};

    // Created after the background, so that as the later sibling it is drawn over it.
    engine::SceneObject& wait = engine::SceneObject::Create("WaitText", &self);
    PlaceAtZero(wait);
    auto& label = wait.AddComponent<engine::Label>();
    label.color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    label.wrap = false;
    label.alignment = engine::TextAlignment::MiddleCenter;
    label.text = "Loading...";
    label.fontSize = FontSize();
    mWaitText = &label;
}

void SystemLoadingPopup::Update() {
    sceneObject().SetAsLastSibling();
    // The reference is checked each frame because the label may have been destroyed.
    if (engine::Label* label = mWaitText.Get()) {
        label->text = TextAt(engine::Time::unscaledTime());
    }
}

}  // namespace Tamsel
