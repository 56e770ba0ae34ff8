#pragma once

#include "engine/core/Behaviour.h"

namespace inkguard {

// A helicopter bullet: gone on its first contact with anything whose collider's object is not
// named like a bullet ("HeliBullet"), so bullets of one stream pass each other.
class HeliBullet : public engine::Behaviour {
protected:
    void OnContactEnter(const engine::Contact& contact) override;
};

}  // namespace inkguard
