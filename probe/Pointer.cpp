/*
 * Turns a world point or the path of a UI object into the screen position where a pointer event
 * should land. Whatever prevents that becomes a ProbeError with its own message, so a scenario
 * fails at the step that aimed wrongly.
 */
#include "probe/Pointer.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutRect.h"
#include "probe/ProbeError.h"
#include "probe/Targets.h"

namespace inkguard {

namespace {
glm::vec2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()),
            static_cast<float>(engine::Screen::height())};
}
}  // namespace

glm::vec2 ScreenPointOfWorld(glm::vec2 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        throw ProbeError("no main camera to aim the pointer with");
    }
    return camera->WorldToScreen(world, ScreenSize());
}

glm::vec2 ScreenPointOfUi(const std::string& path) {
    engine::SceneObject* object = FindSceneObject(path);
    if (!object) {
        throw ProbeError("no object at \"" + Excerpt(path) + "\" to tap");
    }
    // An inactive object may still have a rectangle, so without this check the tap would go to a
    // spot where the object is not shown.
    if (!object->activeInHierarchy()) {
        throw ProbeError("\"" + Excerpt(path) + "\" is not active; nothing to tap");
    }
    const auto* rect = object->GetComponent<engine::LayoutRect>();
    if (!rect) {
        throw ProbeError("\"" + Excerpt(path) + "\" has no layout rectangle to tap");
    }
    return rect->ScreenRect().center();
}

}  // namespace inkguard
