/*
 * Ties each behaviour's data names to its C++ members through member pointers. A renamed member
 * therefore fails to compile here, while a changed string alters the name that data must use.
 * Working values such as state and timeShoot are listed beside the settings, and some of them are
 * overwritten when the object starts.
 */
#include "game/hazards/ShooterComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/hazards/GrowEffect.h"
#include "game/hazards/HeliBullet.h"
#include "game/hazards/Helicoper.h"
#include "game/hazards/HelicopterGrowEffect.h"
#include "game/hazards/Mafia.h"

namespace inkguard {

void DescribeShooterHazards(engine::ComponentRegistry& registry) {
    // Awake overwrites state, and also posStartMove when StandOnObject is set, so values given for
    // these in data do not last.
    registry.Describe<Mafia>("Mafia")
        .Base<engine::Behaviour>()
        .Field("m_attack", &Mafia::m_attack)
        .Field("bulletStartPos", &Mafia::bulletStartPos)
        .Field("bullet", &Mafia::bullet)
        .Field("expTemp", &Mafia::expTemp)
        .Field("StandOnObject", &Mafia::StandOnObject)
        .Field("posStartMove", &Mafia::posStartMove)
        .Field("state", &Mafia::state);
    // Awake resets timeShoot but leaves state alone, so a state given in data is where the
    // helicopter starts.
    registry.Describe<Helicoper>("Helicoper")
        .Base<engine::Behaviour>()
        .Field("targetMove", &Helicoper::targetMove)
        .Field("gun", &Helicoper::gun)
        .Field("bullet", &Helicoper::bullet)
        .Field("BulletTarget", &Helicoper::BulletTarget)
        .Field("IKGun", &Helicoper::IKGun)
        .Field("timeShoot", &Helicoper::timeShoot)
        .Field("state", &Helicoper::state);
    // It has no fields to list, since it decides by object names alone.
    registry.Describe<HeliBullet>("HeliBullet").Base<engine::Behaviour>();
    using G = GrowEffect;
    registry.Describe<G>("GrowEffect")
        .Base<engine::Behaviour>()
        .Field("m_desiredScale", &G::m_desiredScale)
        .Field("m_timeToReachDesiredScale", &G::m_timeToReachDesiredScale)
        .Field("m_timeToDelayStart", &G::m_timeToDelayStart)
        .Field("m_interpolationEffect", &G::m_interpolationEffect)
        .Field("m_currentTime", &G::m_currentTime);
    using H = HelicopterGrowEffect;
    // OnEnable overwrites m_currentTime and startingRotation at each activation; the other four
    // fields are the settings.
    registry.Describe<H>("HelicopterGrowEffect")
        .Base<engine::Behaviour>()
        .Field("m_desiredScale", &H::m_desiredScale)
        .Field("m_timeToReachDesiredScale", &H::m_timeToReachDesiredScale)
        .Field("m_rotationSpeed", &H::m_rotationSpeed)
        .Field("m_rotationAngle", &H::m_rotationAngle)
        .Field("m_currentTime", &H::m_currentTime)
        .Field("startingRotation", &H::startingRotation);
}

}  // namespace inkguard
