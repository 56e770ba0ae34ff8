/*
 * Turns a contact that passes the round, tag and exploded_ checks into the blast: the exp object
 * is moved onto the ball and activated, then the ball's own object is switched off.
 */
#include "game/hazards/CannonBall.h"

#include "engine/core/Log.h"
#include "engine/physics/Contact.h"
#include "game/GameControler.h"

namespace inkguard {

std::string CannonBall::HazardState() const {
    // Tested first because the blast deactivates the object, which would otherwise read as
    // "WAITING".
    if (exploded_) {
        return "EXPLODED";
    }
    return sceneObject().activeInHierarchy() ? "FLYING" : "WAITING";
}

void CannonBall::OnContactEnter(const engine::Contact& contact) {
    if (GameControler::Instance().m_state != STATE::FALLING || !contact.other || exploded_) {
        return;
    }
    const std::string& tag = contact.other->tag;
    if (tag != "Player" && tag != "Enemy") {
        return;
    }
    exploded_ = true;
    if (exp) {
        exp->transform().SetPosition(transform().position());
        exp->SetActive(true);
    } else {
        engine::Log::Warning("CannonBall on '{}' has no exp to show", PathInStage(*this));
    }
    TraceHazard("explosion", *this);
    sceneObject().SetActive(false);
}

}  // namespace inkguard
