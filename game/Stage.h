#pragma once

#include "engine/anim/StateAnimator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "game/CHAR_STATUS.h"

namespace inkguard {

class Character;

// The root behaviour of every stage template. It places the hero, shows the hint when the
// round allows it, and judges each release: still idle 3.5 s after the release is a win, a
// death animation a loss (judged on the next tick rather than after the full wait). It then
// plays the win or loss sequence and hands the round back by setting END.
class Stage : public engine::Behaviour {
public:
    // Two levels below the stage root: the hero looks for its stage three levels up.
    engine::Ref<engine::SceneObject> m_charactorParrent;
    float m_TImeCheckWin = 3.5f;
    engine::Ref<engine::SceneObject> particleSystem;
    // The level's hint drawing, inactive in the template.
    engine::Ref<engine::SceneObject> hint;
    CHAR_STATUS CharStatus = CHAR_STATUS::NORMAL;
    engine::Ref<engine::SceneObject> ObjectStandOn;
    float m_time = 0.0f;
    engine::Ref<Character> m_cha;
    engine::Ref<engine::StateAnimator> animFail;
    bool stopUpdate = false;

protected:
    void Awake() override;
    void Update() override;

private:
    void Judge(const std::string& name);
    engine::Routine WinRoutine();
    engine::Routine LossRoutine();
};

}  // namespace inkguard
