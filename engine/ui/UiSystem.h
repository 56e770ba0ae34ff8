#pragma once

#include <glm/glm.hpp>

#include "engine/platform/Input.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Component;
class SceneObject;

// The UI's share of a tick and a frame. Canvases are those of the current World's scenes;
// layout follows Screen's size for input and the backend's output size for drawing (the two
// are the same in a running game). Main thread only.

// Turns the tick's pointer into UI events (PointerEvents.h): down, up, click, drag. A press
// also takes the input focus away from whatever had it, unless it lands on it. Costs a walk
// of the canvases when the pointer went down or up.
void DispatchPointer(const PointerState& pointer);
// True when a raycast target of an active canvas is under `screen` (pixels, y down); the
// world's input skips such points.
bool PointerOverUi(glm::vec2 screen);
// The topmost raycast target under `screen`, or null.
SceneObject* UiObjectAt(glm::vec2 screen);

// Draws every active canvas, after the world, in sortingOrder then hierarchy order. Costs a
// walk of the scenes, one draw call per text and one per run of shapes between texts.
void DrawUi(RenderBackend& backend);
// Drops the text and picture textures; call before destroying the backend they were drawn with.
void ReleaseUiTextures();

// The component that takes typed text (a focused InputField); null for none.
Component* UiFocus();
void SetUiFocus(Component* component);

}  // namespace engine
