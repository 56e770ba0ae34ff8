#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "ui/LevelUI.h"

namespace inkguard {

// One row of the level select: four level buttons, left to right. Row r shows levels 4r + 1
// to 4r + 4; buttons past the game's last level are hidden. The scroll list hands a recycled
// row its new index through SetupLevel.
class Group4Level : public engine::Behaviour {
public:
    engine::Ref<LevelUI> m_levelUI_1;
    engine::Ref<LevelUI> m_levelUI_2;
    engine::Ref<LevelUI> m_levelUI_3;
    engine::Ref<LevelUI> m_levelUI_4;

    // Gives the row its levels and recomputes every shown button, so a recycled row keeps
    // nothing of the levels it showed before. The row object is renamed "Row" + `line`, so
    // the row showing a level can be reached by path.
    void SetupLevel(int line);
    // Recomputes the looks of the row's shown buttons.
    void Refresh();
    // The row index last given, -1 before the first.
    int line() const { return line_; }

protected:
    // Reopening the level select after progress shows the new looks.
    void OnEnable() override;

private:
    std::array<LevelUI*, 4> Buttons() const;
    int line_ = -1;
};

}  // namespace inkguard
