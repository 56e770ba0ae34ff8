/*
 * Describes the level selection menu as JSON: its visibility, scroll position and the rows in use
 * with their four buttons. SelectLevelReport finds the menu through the game controller, collects
 * the rows below the scroll list, sorts them and has ButtonReport read each button. Lookups that
 * fail early shorten the report: without a menu it is null, and without a scroll list it has empty
 * rows and no scroll offset.
 */
#include "probe/SelectLevelReport.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameControler.h"
#include "ui/Group4Level.h"
#include "ui/LevelUI.h"
#include "ui/SelectLevel.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

// The path from the scene's root, as scenario steps name objects.
std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.name;
    for (const engine::SceneObject* up = object.parent(); up; up = up->parent()) {
        // Climbs to the root and puts each parent in front: C inside B inside A gives "A/B/C".
        path = up->name + "/" + path;
    }
    return path;
}

json StatusOf(const LevelUI& button, const std::string& look) {
    constexpr std::array<const char*, 3> kStatus{"passed", "current", "locked"};
    for (std::size_t i = 0; i < kStatus.size() && i < button.Btn_Status.size(); ++i) {
        // The status is inferred from the picture: the index of the matching look in Btn_Status
        // picks the word, so the order of both lists must agree. If two entries share a look, the
        // first wins.
        if (button.Btn_Status[i].name == look) {
            return kStatus[i];
        }
    }
    return nullptr;
}

json ButtonReport(const LevelUI& button) {
    const engine::SceneObject& object = button.sceneObject();
    const auto* image = object.GetComponent<engine::Image>();
    // "pressable" reflects the component's own flag and "shown" the object's own switch, so both
    // can be true while the menu is hidden.
    const auto* press = object.GetComponent<engine::Button>();
    const std::string look = image ? image->look() : std::string{};
    const bool labelShown = button.m_levelText && button.m_levelText->sceneObject().activeSelf();
    return {{"level", button.m_level},
            {"shown", object.activeSelf()},
            {"look", look},
            {"status", StatusOf(button, look)},
            {"label", labelShown ? json(button.m_levelText->text) : json(nullptr)},
            {"lock", button.m_lock && button.m_lock->sceneObject().activeSelf()},
            {"pressable", press && press->interactable}};
}

}  // namespace

json SelectLevelReport() {
    auto* game = engine::FindObjectOfType<GameControler>();
    if (!game || !game->SelectLevelMenu) {
        return nullptr;
    }
    const engine::SceneObject& menu = *game->SelectLevelMenu;
    json report = {{"shown", menu.activeInHierarchy()}, {"rows", json::array()}};
    const auto* select = menu.GetComponent<SelectLevel>();
    if (!select || !select->m_scrollList) {
        return report;
    }
    const engine::ScrollList& list = *select->m_scrollList;
    report["scrollOffset"] = list.scrollOffset();
    std::vector<const Group4Level*> rows;
    for (const auto& child : list.sceneObject().children()) {
        const auto* group = child->GetComponent<Group4Level>();
        // Rows that are switched off or have a negative line are left out.
        if (group && child->activeSelf() && group->line() >= 0) {
            rows.push_back(group);
        }
    }
    // Sorted by line, so the report does not depend on the order of the children.
    std::sort(rows.begin(), rows.end(),
              [](const Group4Level* a, const Group4Level* b) { return a->line() < b->line(); });
    for (const Group4Level* row : rows) {
        json buttons = json::array();
        for (const LevelUI* button : {row->m_levelUI_1.Get(), row->m_levelUI_2.Get(),
                                      row->m_levelUI_3.Get(), row->m_levelUI_4.Get()}) {
            // An unset slot is kept as null, so the position in the list still tells which of the
            // four buttons is meant.
            buttons.push_back(button ? ButtonReport(*button) : json(nullptr));
        }
        report["rows"].push_back(
            {{"row", row->line()}, {"path", PathOf(row->sceneObject())}, {"buttons", buttons}});
    }
    return report;
}

}  // namespace inkguard
