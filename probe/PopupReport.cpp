/*
 * Reads the rating prompt and the message popup through the game controller's references and
 * returns their state as JSON, changing nothing.
 */
#include "probe/PopupReport.h"

#include "engine/ui/Label.h"
#include "game/GameControler.h"
#include "ui/MessagePopup.h"

namespace inkguard {

namespace {

using json = nlohmann::json;

json LabelText(const engine::Ref<engine::Label>& label) {
    return label ? json(label->text) : json(nullptr);
}

}  // namespace

json RateMeReport(const GameControler& game) {
    return {{"shown", game.RateMePopup && game.RateMePopup->activeInHierarchy()}};
}

json MessagePopupReport(const GameControler& game) {
    // Without a popup, "title" and "message" are left out; with one, a missing label gives null
    // instead.
    if (!game.MessagePopup) {
        return {{"shown", false}};
    }
    const MessagePopup& popup = *game.MessagePopup;
    return {{"shown", popup.sceneObject().activeInHierarchy()},
            {"title", LabelText(popup.m_TitleText)},
            {"message", LabelText(popup.m_MessageText)}};
}

}  // namespace inkguard
