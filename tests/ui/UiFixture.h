#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/EngineComponents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiSystem.h"

namespace ui_testing {

// A fresh World with the engine's types described, a 1080 × 1920 screen and the build's
// assets (fonts included), plus short ways to lay out boxes and to press the pointer.
class UiTest : public ::testing::Test {
protected:
    UiTest() : scope_(world_) {
        engine::RegisterEngineComponents();
        engine::Resources::Reset(INKGUARD_TEST_ASSETS);
        engine::Screen::SetSize(1080, 1920);
        engine::Input::queue().BeginTick();
    }
    ~UiTest() override {
        engine::ReleaseUiTextures();
        engine::Screen::SetSize(1080, 1920);
    }

    engine::SceneObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto& canvas = engine::SceneObject::Create(name);
        canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return canvas;
    }

    // A child pinned to the parent's bottom-left corner covering [min, max] of the parent.
    static engine::LayoutRect& Pin(engine::SceneObject& object, glm::vec2 min, glm::vec2 max) {
        auto& layout = object.AddComponent<engine::LayoutRect>();
        layout.anchorMin = layout.anchorMax = layout.pivot = glm::vec2(0.0f);
        layout.anchoredPosition = min;
        layout.sizeDelta = max - min;
        return layout;
    }

    // A raycast-target image pinned at [min, max] (canvas units) below `parent`.
    static engine::SceneObject& Box(engine::SceneObject& parent, const std::string& name,
                                    glm::vec2 min, glm::vec2 max) {
        auto& box = engine::SceneObject::Create(name, &parent);
        Pin(box, min, max);
        box.AddComponent<engine::Image>();
        return box;
    }

    // Screen pixels of a canvas point on the 1080 × 1920 reference screen.
    static glm::vec2 OnScreen(glm::vec2 canvas) {
        return engine::CanvasMetrics::ForScreen().ToScreen(canvas);
    }

    static void Press(glm::vec2 canvas) {
        engine::DispatchPointer({OnScreen(canvas), true, true, false});
    }
    static void MoveTo(glm::vec2 canvas) {
        engine::DispatchPointer({OnScreen(canvas), false, true, false});
    }
    static void Release(glm::vec2 canvas) {
        engine::DispatchPointer({OnScreen(canvas), false, false, true});
    }
    static void Tap(glm::vec2 canvas) {
        Press(canvas);
        Release(canvas);
    }

    engine::World world_;
    engine::World::Scope scope_;
};

}  // namespace ui_testing
