/*
 * Reports the main menu and the settings popup as JSON, reading the live components without
 * changing them. Both reports start from MenuOf, as the settings are reached through the main
 * menu's reference to them. Where a component is missing, the report shrinks to "shown": false and
 * has no other keys.
 */
#include "probe/MainMenuReport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/GameControler.h"
#include "ui/MainMenuUI.h"
#include "ui/SettingUI.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

const MainMenuUI* MenuOf(const GameControler& game) {
    return game.MainMenu ? game.MainMenu->GetComponent<MainMenuUI>() : nullptr;
}

// Null stands for an unset label, an empty string for a label without text.
json LabelText(const engine::Ref<engine::Label>& label) {
    return label ? json(label->text) : json(nullptr);
}

// Every button of the screen by its path below it, and whether it can be pressed.
json Buttons(engine::SceneObject& screen) {
    // A screen without buttons gives {} and not null.
    json buttons = json::object();
    screen.ForEachInTree([&](engine::SceneObject& object) {
        if (const auto* button = object.GetComponent<engine::Button>()) {
            buttons[object.PathFrom(screen)] = button->interactable;
        }
    });
    return buttons;
}

// An unset image and one with an empty look both read as null.
json LookOf(const engine::Ref<engine::Image>& image) {
    if (!image || image->look().empty()) {
        return nullptr;
    }
    return image->look();
}

}  // namespace

json MainMenuReport(const GameControler& game) {
    const MainMenuUI* menu = MenuOf(game);
    if (!menu) {
        return {{"shown", false}};
    }
    json report = {{"shown", menu->sceneObject().activeInHierarchy()},
                   {"level", LabelText(menu->m_stateText)},
                   {"coins", LabelText(menu->m_coin)}};
    report["buttons"] = Buttons(menu->sceneObject());
    return report;
}

json SettingsReport(const GameControler& game) {
    const MainMenuUI* menu = MenuOf(game);
    // Without a main menu there are no settings to find, even if the popup exists elsewhere in the
    // scene.
    const SettingUI* settings =
        menu && menu->m_Setting ? menu->m_Setting->GetComponent<SettingUI>() : nullptr;
    if (!settings) {
        return {{"shown", false}};
    }
    // A hidden popup still reports its three looks; only a missing one ends early above.
    return {{"shown", settings->sceneObject().activeInHierarchy()},
            {"music", LookOf(settings->m_SoundBtn)},
            {"sfx", LookOf(settings->m_SFXBtn)},
            {"haptic", LookOf(settings->m_HapticBtn)}};
}

}  // namespace inkguard
