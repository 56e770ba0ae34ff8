/*
 * Lets a press either open the in-game menu or set canDraw, without which DrawLine2D's Update
 * ignores the pointer.
 */
#include "game/DrawTriger.h"

#include "audio/SoundManager.h"
#include "game/GameControler.h"

namespace inkguard {

void DrawTriger::OnPointerDown(const engine::PointerEvent&) {
    GameControler& game = GameControler::Instance();
    if (!game.IngameMMShow) {
        SoundManager::Instance().PlaySFX("common_button");
        game.ShowIngameMM();
        return;
    }
    game.canDraw = true;
}

}  // namespace inkguard
