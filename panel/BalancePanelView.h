#pragma once

#include "panel/PanelRouter.h"

namespace inkguard {

class DebugDraw;

// The balance panel's Dear ImGui window for one frame: the 25 fields, a bad one marked with
// why, Apply, the coin and level shortcuts, and the profile's coins and furthest level. Its
// buttons call the panel's operations at once, between two ticks. Without a panel (the start
// scene) the window says so. Call between ImGui::NewFrame and ImGui::Render. Returns where the
// window is.
PanelArea DrawBalancePanel(DebugDraw* panel);

}  // namespace inkguard
