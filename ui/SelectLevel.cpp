/*
 * Sets up the level list once, in Start: it checks that there are enough rows, installs the binder
 * that passes each row's index to its Group4Level, and scrolls to the player's row.
 */
#include "ui/SelectLevel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/GameControler.h"
#include "profile/VesperSave.h"
#include "ui/Group4Level.h"

namespace inkguard {

void SelectLevel::Start() {
    if (!m_scrollList) {
        engine::Log::Error("SelectLevel \"{}\": m_scrollList is not set", sceneObject().name);
        return;
    }
    const int maxLevel = GameControler::Instance().maxLevel;
    // Widened before multiplying so that a huge count cannot overflow an int. With 25 rows, 100
    // levels fit and 101 give the warning.
    if (static_cast<long long>(m_scrollList->count) * 4 < maxLevel) {
        engine::Log::Warning("SelectLevel: {} rows of 4 cannot show all {} levels",
                             m_scrollList->count, maxLevel);
    }
    m_scrollList->SetBinder([](engine::SceneObject& row, int index) {
        if (auto* group = row.GetComponent<Group4Level>()) {
            group->SetupLevel(index);
        } else {
            engine::Log::Error("SelectLevel: the row template has no Group4Level");
        }
    });
    // A profile outside the game's levels still opens on a row that exists.
    const int stage = std::clamp(VesperSave::Instance().m_Stage, 1, std::max(maxLevel, 1));
    // Levels count from 1 and rows from 0: stages 1 to 4 give row 0, stage 5 gives row 1.
    m_scrollList->ScrollTo((stage - 1) / 4);
}

}  // namespace inkguard
