#include "panel/BalancePanelView.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "game/DebugDraw.h"
#include "profile/VesperSave.h"

namespace inkguard {

namespace {

constexpr float kMargin = 8.0f;
// The panel stays this big in a tinier window, its title bar at least in reach.
constexpr float kSmallestSide = 64.0f;
const ImVec4 kBadFrame{0.55f, 0.12f, 0.16f, 1.0f};
const ImVec4 kBadText{1.0f, 0.45f, 0.5f, 1.0f};

// A refused field is marked red and says why on hover; the reasons are listed under Apply too,
// so the fields never move when one is refused.
void DrawField(DebugDraw& panel, std::size_t field) {
    const std::string label(BalanceFields()[field].name);
    const std::string& problem = panel.Problem(field);
    if (!problem.empty()) {
        ImGui::PushStyleColor(ImGuiCol_FrameBg, kBadFrame);
    }
    ImGui::InputText(label.c_str(), &panel.Text(field));
    if (!problem.empty()) {
        ImGui::PopStyleColor();
        if (ImGui::IsItemHovered()) {
            ImGui::SetTooltip("%s", problem.c_str());
        }
    }
}

void DrawProblems(const DebugDraw& panel) {
    bool any = false;
    for (std::size_t field = 0; field < kBalanceFieldCount; ++field) {
        const std::string& problem = panel.Problem(field);
        if (problem.empty()) {
            continue;
        }
        if (!any) {
            ImGui::TextColored(kBadText, "Not applied:");
            any = true;
        }
        const std::string_view name = BalanceFields()[field].name;
        ImGui::TextColored(kBadText, "  %.*s %s", static_cast<int>(name.size()), name.data(),
                           problem.c_str());
    }
}

// A window made small pushes the panel aside; once it grows again the panel comes back, its
// title bar in reach.
void KeepInside(const ImVec2& display) {
    const ImVec2 at = ImGui::GetWindowPos();
    const ImVec2 inside{
        std::clamp(at.x, 0.0f, std::max(display.x - kSmallestSide, 0.0f)),
        std::clamp(at.y, 0.0f, std::max(display.y - ImGui::GetFrameHeight(), 0.0f))};
    if (inside.x != at.x || inside.y != at.y) {
        ImGui::SetWindowPos(inside);
    }
}

PanelArea EndWindow() {
    const ImVec2 position = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    ImGui::End();
    return {position.x, position.y, size.x, size.y};
}

}  // namespace

PanelArea DrawBalancePanel(DebugDraw* panel) {
    // As tall as its fields, but never past the window: a small window scrolls the panel.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({kMargin, kMargin}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSizeConstraints({0.0f, 0.0f},
                                        {std::max(display.x - 2.0f * kMargin, kSmallestSide),
                                         std::max(display.y - 2.0f * kMargin, kSmallestSide)});
    ImGui::Begin("Balance", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    KeepInside(display);
    if (!panel) {
        ImGui::TextWrapped("The balance panel lives in the game scene, which is not loaded yet.");
        return EndWindow();
    }
    ImGui::TextDisabled("F1 or ` hides this panel");
    ImGui::PushItemWidth(ImGui::GetFontSize() * 8.0f);
    for (std::size_t field = 0; field < kBalanceFieldCount; ++field) {
        DrawField(*panel, field);
    }
    ImGui::PopItemWidth();
    if (ImGui::Button("Apply and restart")) {
        panel->UpdateNewBalance();
    }
    DrawProblems(*panel);
    ImGui::Separator();
    const VesperSave& profile = VesperSave::Instance();
    ImGui::Text("Coins %d, furthest level %d", profile.m_coin, profile.m_Stage);
    if (ImGui::Button("+10 coins")) {
        panel->Add10Coin();
    }
    ImGui::SameLine();
    if (ImGui::Button("Unlock all levels")) {
        panel->UnlockAllLevel();
    }
    return EndWindow();
}

}  // namespace inkguard
