/*
 * Maps a row index to four consecutive levels and passes them to the row's buttons. SetupLevel
 * assigns the levels and hides buttons outside the game's range, then Refresh updates those left
 * active; OnEnable repeats only the refresh.
 */
#include "ui/Group4Level.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/GameControler.h"

namespace inkguard {

std::array<LevelUI*, 4> Group4Level::Buttons() const {
    return {m_levelUI_1.Get(), m_levelUI_2.Get(), m_levelUI_3.Get(), m_levelUI_4.Get()};
}

void Group4Level::OnEnable() {
    Refresh();
}

void Group4Level::SetupLevel(int line) {
    line_ = line;
    sceneObject().name = "Row" + std::to_string(line);
    const int maxLevel = GameControler::Instance().maxLevel;
    int j = 0;
    for (LevelUI* button : Buttons()) {
        // Advances for a missing button too, so the others keep their levels.
        ++j;
        if (!button) {
            engine::Log::Error("Group4Level \"{}\": m_levelUI_{} is not set", sceneObject().name,
                               j);
            continue;
        }
        // Row 2 gives levels 9 to 12. The wider type keeps a large index from overflowing before
        // the range check.
        const long long level = 4LL * line + j;
        const bool shown = level >= 1 && level <= maxLevel;
        button->sceneObject().SetActive(shown);
        if (shown) {
            button->SetLevel(static_cast<int>(level));
        }
    }
    Refresh();
}

void Group4Level::Refresh() {
    for (LevelUI* button : Buttons()) {
        if (button && button->sceneObject().activeSelf()) {
            button->Refresh();
        }
    }
}

}  // namespace inkguard
