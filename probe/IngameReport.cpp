/*
 * Reads the in-game menu's state into JSON without changing it. IngameReport finds the menu
 * component through the game, copies its label texts and flags, then walks the object tree for
 * buttons.
 */
#include "probe/IngameReport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/GameControler.h"
#include "ui/IngameMenuUI.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

// An unset label becomes null, which keeps it apart from a label with empty text.
json LabelText(const engine::Ref<engine::Label>& label) {
    return label ? json(label->text) : json(nullptr);
}

// Takes null as not shown, so unset references can be passed straight in.
bool Shown(const engine::SceneObject* object) {
    return object && object->activeInHierarchy();
}

}  // namespace

json IngameReport(const GameControler& game) {
    const IngameMenuUI* menu =
        game.IngameMenu ? game.IngameMenu->GetComponent<IngameMenuUI>() : nullptr;
    // Without a menu "shown" is the only key, so readers must check it before the others.
    if (!menu) {
        return {{"shown", false}};
    }
    json report = {{"shown", menu->sceneObject().activeInHierarchy()},
                   {"level", LabelText(menu->m_stageText)},
                   {"coins", LabelText(menu->m_coinText)},
                   {"countdown", LabelText(menu->m_timeText)},
                   {"timeCount", menu->timeCount},
                   {"hint", Shown(menu->m_BtnHint ? &menu->m_BtnHint->sceneObject() : nullptr)},
                   {"notEnoughCoin", Shown(menu->popupNotEnoughCoin.Get())}};
    // Starts as an object so that a menu without buttons gives {} and not null.
    json buttons = json::object();
    menu->sceneObject().ForEachInTree([&](engine::SceneObject& object) {
        if (const auto* button = object.GetComponent<engine::Button>()) {
            buttons[object.PathFrom(menu->sceneObject())] = button->interactable;
        }
    });
    report["buttons"] = std::move(buttons);
    return report;
}

}  // namespace inkguard
