#pragma once

namespace engine {

// Describes the UI component types (Canvas, LayoutRect, Image, Label, Button, InputField,
// ScrollList) with their fields and named operations, so templates can build UI. Called by
// RegisterEngineComponents, after Component and Behaviour are described.
void RegisterUiComponents();

}  // namespace engine
