#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"

namespace inkguard {

// The touch area over the play field. The first press after the main menu only switches to
// the in-game menu; from then on a press arms drawing for this round.
class DrawTriger : public engine::Behaviour, public engine::PointerHandler {
public:
    void OnPointerDown(const engine::PointerEvent& event) override;
};

}  // namespace inkguard
